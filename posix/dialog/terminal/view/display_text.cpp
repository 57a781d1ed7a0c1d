// Escaping of names for display, and fitting shown text to the screen.
#include "terminal/view/display_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <utility>

namespace posix_dialog::terminal {
namespace {

void AppendByteEscape(ShownText& out, unsigned char byte) {
  static const wchar_t kHex[] = L"0123456789abcdef";
  out.Append(L'\\', true);
  out.Append(L'x', true);
  out.Append(kHex[byte >> 4], true);
  out.Append(kHex[byte & 0xF], true);
}

int CharWidth(wchar_t wc) { return std::max(0, ::wcwidth(wc)); }

// Closing marks of Chinese and Japanese text, which a line may not start with.
constexpr wchar_t kNoLineStart[] =
    L"\u3001\u3002\uff0c\uff0e\uff1a\uff1b\uff01\uff1f\uff09\u300d\u300f\u3011";

// Where a cut may fall: not inside a "\xNN" (whose special characters after
// the backslash carry on the escape).
bool CanCutBefore(const ShownText& text, std::size_t i) {
  return i >= text.text.size() || !text.special[i] || text.text[i] == L'\\' ||
         text.text[i] == CutMark();
}

ShownText Slice(const ShownText& text, std::size_t begin, std::size_t end) {
  ShownText slice;
  slice.text = text.text.substr(begin, end - begin);
  slice.special.assign(text.special.begin() + static_cast<std::ptrdiff_t>(begin),
                       text.special.begin() + static_cast<std::ptrdiff_t>(end));
  return slice;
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

ShownText::ShownText(std::wstring plain) : text(std::move(plain)), special(text.size(), false) {}

void ShownText::Append(const ShownText& more) {
  text += more.text;
  special.insert(special.end(), more.special.begin(), more.special.end());
}

void ShownText::Append(wchar_t wc, bool is_special) {
  text += wc;
  special.push_back(is_special);
}

ShownText DisplayText(const std::string& bytes, bool reveal_combining) {
  ShownText out;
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
                       (width > 0 || (width == 0 && after_printable && !reveal_combining));
    if (shown) {
      out.Append(wc, false);
    } else {
      for (std::size_t k = 0; k < length; ++k)
        AppendByteEscape(out, static_cast<unsigned char>(bytes[i + k]));
    }
    after_printable = shown;
    i += length;
  }
  return out;
}

ShownText PlainText(const std::string& text) {
  ShownText shown;
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < text.size()) {
    wchar_t wc = 0;
    const std::size_t length = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
    if (length == 0 || length > text.size() - i) {
      state = std::mbstate_t{};
      wc = L'?';
      i += 1;
    } else {
      i += length;
    }
    shown.Append(wc, false);
  }
  return shown;
}

int PlainWidth(const std::string& text) { return DisplayWidth(PlainText(text)); }

int DisplayWidth(const std::wstring& text) {
  int columns = 0;
  for (wchar_t wc : text) columns += CharWidth(wc);
  return columns;
}

int DisplayWidth(const ShownText& text) { return DisplayWidth(text.text); }

std::wstring FitToWidth(const std::wstring& text, int columns) {
  return FitToWidth(ShownText(text), columns).text;
}

ShownText FitToWidth(const ShownText& text, int columns) {
  int used = 0;
  std::size_t end = 0;  // the last place a cut may fall
  for (std::size_t i = 0; i < text.text.size(); ++i) {
    if (CanCutBefore(text, i)) end = i;
    used += CharWidth(text.text[i]);
    if (used > columns) return Slice(text, 0, end);
  }
  return text;
}

ShownText KeepEnd(const ShownText& text, int columns) {
  int used = 0;
  std::size_t begin = text.text.size();
  for (std::size_t i = text.text.size(); i > 0; --i) {
    used += CharWidth(text.text[i - 1]);
    if (used > columns) break;
    if (CanCutBefore(text, i - 1)) begin = i - 1;
  }
  // Combining marks whose character was cut off would sit on whatever is
  // drawn before them.
  while (begin < text.text.size() && CharWidth(text.text[begin]) == 0 && !text.special[begin])
    ++begin;
  return Slice(text, begin, text.text.size());
}

wchar_t CutMark() { return ::wcwidth(L'\u2026') == 1 ? L'\u2026' : L'~'; }

ShownText ElideMiddle(const ShownText& text, int columns) {
  if (DisplayWidth(text) <= columns) return text;
  if (columns < 1) return {};
  const int room = columns - 1;
  const ShownText end = KeepEnd(text, (room + 1) / 2);
  ShownText out = FitToWidth(text, room - DisplayWidth(end));
  out.Append(CutMark(), true);
  out.Append(end);
  return out;
}

ShownText ElideStart(const ShownText& text, int columns) {
  if (DisplayWidth(text) <= columns) return text;
  if (columns < 1) return {};
  ShownText out;
  out.Append(CutMark(), true);
  out.Append(KeepEnd(text, columns - 1));
  return out;
}

ShownText FitMessage(const ShownText& text, int columns) {
  if (DisplayWidth(text) <= columns) return text;
  if (columns < 1) return {};
  const auto slice = [&text](std::size_t from, std::size_t to) {
    ShownText part;
    for (std::size_t i = from; i < to; ++i) part.Append(text.text[i], text.special[i]);
    return part;
  };
  // A quoted name opens after a space, or after a wide character (CJK
  // punctuation: "文件不存在：'a.wav'"), and closes the message (dots aside:
  // "Reading 'sub/'..."); an apostrophe elsewhere, as in a list of names,
  // quotes nothing.
  std::size_t open = std::wstring::npos;  // the opening quote
  for (std::size_t i = 1; i < text.text.size() && open == std::wstring::npos; ++i) {
    if (text.text[i] == L'\'' && (text.text[i - 1] == L' ' || CharWidth(text.text[i - 1]) == 2))
      open = i;
  }
  const std::size_t close = text.text.rfind(L'\'');
  const bool closes = close != std::wstring::npos &&
                      text.text.find_first_not_of(L'.', close + 1) == std::wstring::npos;
  if (open != std::wstring::npos && closes && close > open + 1) {
    const ShownText head = slice(0, open + 1);
    const ShownText tail = slice(close, text.text.size());
    // A name cut to fewer columns than this says too little to be worth it.
    constexpr int kShortestName = 8;
    const int room = columns - DisplayWidth(head) - DisplayWidth(tail);
    if (room >= kShortestName) {
      ShownText out = head;
      out.Append(ElideMiddle(slice(open + 1, close), room));
      out.Append(tail);
      return out;
    }
  }
  ShownText out = FitToWidth(text, columns - 1);
  out.Append(CutMark(), true);
  return out;
}

ShownText FitWholeParts(const std::wstring& text, const std::wstring& separator, int columns) {
  if (DisplayWidth(text) <= columns) return ShownText(text);
  if (columns < 1) return {};
  // The longest run of whole parts that leaves room for " ~".
  std::size_t end = 0;
  for (std::size_t at = text.find(separator); at != std::wstring::npos;
       at = text.find(separator, at + separator.size())) {
    if (DisplayWidth(text.substr(0, at)) + 2 > columns) break;
    end = at;
  }
  ShownText out;
  if (end > 0) {
    out = ShownText(text.substr(0, end) + L' ');
  } else {
    out = FitToWidth(ShownText(text), columns - 1);
  }
  out.Append(CutMark(), true);
  return out;
}

std::vector<std::string> WrapText(const std::string& text, int columns, int indent) {
  // Measured in screen columns, whatever the language: decoded in the
  // locale, broken at spaces where there are any (CJK text has none: it
  // breaks between characters), encoded back.
  std::wstring rest = PlainText(text).text;
  const auto encode = [](const std::wstring& wide) {
    std::string bytes;
    std::mbstate_t out{};
    char buffer[MB_LEN_MAX];
    for (wchar_t wc : wide) {
      const std::size_t length = std::wcrtomb(buffer, wc, &out);
      if (length != static_cast<std::size_t>(-1)) bytes.append(buffer, length);
    }
    return bytes;
  };
  std::vector<std::string> lines;
  const int usable = std::max(1, columns);
  const std::wstring lead(static_cast<std::size_t>(std::clamp(indent, 0, usable - 1)), L' ');
  while (!rest.empty()) {
    const std::wstring prefix = lines.empty() ? L"" : lead;
    const int room = std::max(1, usable - static_cast<int>(prefix.size()));
    // The most characters that fit in the room.
    std::size_t fit = 0;
    int used = 0;
    while (fit < rest.size() && used + CharWidth(rest[fit]) <= room) used += CharWidth(rest[fit++]);
    if (fit == rest.size()) {
      lines.push_back(encode(prefix + rest));
      break;
    }
    // Break at the last space that leaves a word on this line (the spaces
    // that indent it are none), else where the room ends: at least one
    // character, so that the loop moves on, and never before a CJK closing
    // mark ("、", "。", "）"), which may not start a line.
    std::size_t cut = rest.rfind(L' ', fit);
    if (cut != std::wstring::npos && rest.find_first_not_of(L' ') >= cut) cut = std::wstring::npos;
    if (cut == std::wstring::npos) {
      cut = std::max<std::size_t>(1, fit);
      while (cut > 1 && rest[cut] != L'\0' && std::wcschr(kNoLineStart, rest[cut]) != nullptr)
        --cut;
    }
    lines.push_back(encode(prefix + rest.substr(0, cut)));
    const std::size_t next = rest.find_first_not_of(L' ', cut);
    rest.erase(0, next == std::wstring::npos ? rest.size() : next);
  }
  return lines;
}

}  // namespace posix_dialog::terminal
