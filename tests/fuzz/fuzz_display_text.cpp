// Fuzzes the on-screen form of names: whatever the bytes, the shown text
// holds no control character, it maps back to exactly those bytes, and its
// cuts stay within their columns and keep escapes whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "terminal/view/display_text.h"

namespace {

// A special "\xNN" is a byte; every other character is itself.
std::string Unescape(const posix_dialog::terminal::ShownText& shown) {
  const std::wstring& text = shown.text;
  if (shown.special.size() != text.size()) std::abort();
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (shown.special[i]) {
      if (i + 3 >= text.size() || text[i] != L'\\' || text[i + 1] != L'x') std::abort();
      for (std::size_t k = i; k < i + 4; ++k) {
        if (!shown.special[k]) std::abort();  // an escape is special throughout
      }
      bytes += static_cast<char>(std::wcstol(text.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
      continue;
    }
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(buffer, text[i], &state);
    if (length == static_cast<std::size_t>(-1)) std::abort();
    bytes.append(buffer, length);
  }
  return bytes;
}

// A cut holds whole escapes: every special backslash has its "xNN" after it.
void CheckCut(const posix_dialog::terminal::ShownText& cut, int columns) {
  if (cut.special.size() != cut.text.size()) std::abort();
  if (posix_dialog::terminal::DisplayWidth(cut) > columns) std::abort();
  for (std::size_t i = 0; i < cut.text.size(); ++i) {
    if (cut.special[i] && cut.text[i] == L'\\' &&
        (i + 3 >= cut.text.size() || !cut.special[i + 3])) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const posix_dialog::terminal::ShownText shown = posix_dialog::terminal::DisplayText(bytes);
  for (wchar_t wc : shown.text) {
    if (wc < 0x20 || wc == 0x7F || (wc >= 0x80 && wc < 0xA0)) std::abort();
    // No format character (bidi controls, zero-width and invisible ones).
    if (wc == 0xAD || (wc >= 0x200B && wc <= 0x200F) || (wc >= 0x202A && wc <= 0x202E) ||
        (wc >= 0x2060 && wc <= 0x206F) || wc == 0xFEFF || (wc >= 0xFFF9 && wc <= 0xFFFB) ||
        (wc >= 0xE0000 && wc <= 0xE007F) || wc == 0x061C || wc == 0x180E) {
      std::abort();
    }
  }
  if (Unescape(shown) != bytes) std::abort();
  const int columns = static_cast<int>(size % 40);
  CheckCut(posix_dialog::terminal::FitToWidth(shown, columns), columns);
  CheckCut(posix_dialog::terminal::KeepEnd(shown, columns), columns);
  CheckCut(posix_dialog::terminal::ElideMiddle(shown, columns), columns);
  CheckCut(posix_dialog::terminal::ElideStart(shown, columns), columns);
  return 0;
}
