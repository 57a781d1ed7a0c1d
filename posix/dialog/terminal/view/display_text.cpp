// Escaping of names for display.
#include "terminal/view/display_text.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>

namespace posix_dialog::terminal {
namespace {

void AppendByteEscape(std::wstring& out, unsigned char byte) {
  static const wchar_t kHex[] = L"0123456789abcdef";
  out += L"\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Unicode's format characters (general category Cf): bidi controls and
// isolates, zero-width characters, joiners, tags and the like. They change
// how other text looks, or look like nothing at all, so that two different
// names could look the same; they are shown escaped.
bool IsFormatCharacter(wchar_t wc) {
  static const struct {
    std::uint32_t first, last;
  } kRanges[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  const std::uint32_t code = static_cast<std::uint32_t>(wc);
  for (const auto& range : kRanges) {
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

}  // namespace

std::wstring DisplayText(const std::string& bytes) {
  std::wstring out;
  std::mbstate_t state{};
  bool after_printable = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    wchar_t wc = 0;
    const std::size_t length = std::mbrtowc(&wc, bytes.data() + i, bytes.size() - i, &state);
    if (length == 0 || length > bytes.size() - i) {  // NUL, invalid or cut short
      state = std::mbstate_t{};
      AppendByteEscape(out, static_cast<unsigned char>(bytes[i]));
      after_printable = false;
      ++i;
      continue;
    }
    const int width = ::wcwidth(wc);
    // Combining marks (width 0) are shown only on top of a shown character,
    // so that a name cannot start by decorating the text before it.
    const bool shown = std::iswprint(static_cast<std::wint_t>(wc)) && !IsFormatCharacter(wc) &&
                       (width > 0 || (width == 0 && after_printable));
    if (wc == L'\\') {
      out += L"\\\\";
    } else if (shown) {
      out += wc;
    } else {
      for (std::size_t k = 0; k < length; ++k)
        AppendByteEscape(out, static_cast<unsigned char>(bytes[i + k]));
    }
    after_printable = shown || wc == L'\\';
    i += length;
  }
  return out;
}

int DisplayWidth(const std::wstring& text) {
  int columns = 0;
  for (wchar_t wc : text) {
    const int width = ::wcwidth(wc);
    if (width > 0) columns += width;
  }
  return columns;
}

std::wstring FitToWidth(const std::wstring& text, int columns) {
  int used = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    const int width = ::wcwidth(text[end]);
    if (used + (width > 0 ? width : 0) > columns) break;
    if (width > 0) used += width;
  }
  return text.substr(0, end);
}

}  // namespace posix_dialog::terminal
