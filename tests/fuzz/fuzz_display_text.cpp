// Fuzzes the on-screen form of names: whatever the bytes, the shown text
// holds no control character, and it maps back to exactly those bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "terminal/view/display_text.h"

namespace {

std::string Unescape(const std::wstring& shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == L'\\') {
      if (i + 1 < shown.size() && shown[i + 1] == L'\\') {
        bytes += '\\';
        i += 1;
        continue;
      }
      if (i + 3 >= shown.size() || shown[i + 1] != L'x') std::abort();  // a lone backslash
      bytes += static_cast<char>(std::wcstol(shown.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
      continue;
    }
    char buffer[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t length = std::wcrtomb(buffer, shown[i], &state);
    if (length == static_cast<std::size_t>(-1)) std::abort();
    bytes.append(buffer, length);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring shown = posix_dialog::terminal::DisplayText(bytes);
  for (wchar_t wc : shown) {
    if (wc < 0x20 || wc == 0x7F || (wc >= 0x80 && wc < 0xA0)) std::abort();
    // No format character (bidi controls, zero-width and invisible ones).
    if (wc == 0xAD || (wc >= 0x200B && wc <= 0x200F) || (wc >= 0x202A && wc <= 0x202E) ||
        (wc >= 0x2060 && wc <= 0x206F) || wc == 0xFEFF || (wc >= 0xFFF9 && wc <= 0xFFFB) ||
        (wc >= 0xE0000 && wc <= 0xE007F) || wc == 0x061C || wc == 0x180E) {
      std::abort();
    }
  }
  if (Unescape(shown) != bytes) std::abort();
  posix_dialog::terminal::FitToWidth(shown, static_cast<int>(size % 40));
  return 0;
}
