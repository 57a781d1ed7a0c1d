// Safe on-screen form of file names, which are arbitrary bytes, and the
// fitting of shown text into a number of columns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace posix_dialog::terminal {

// Text as it goes on screen: its characters, and which of them are not the
// name's own (a byte shown as "\xNN", or the mark of a cut). The view draws
// those in a distinct attribute, so that they cannot be taken for typed text.
struct ShownText {
  std::wstring text;
  std::vector<bool> special;  // one per character of `text`

  ShownText() = default;
  // Plain text: every character its own.
  explicit ShownText(std::wstring plain);

  bool empty() const { return text.empty(); }
  void Append(const ShownText& more);
  void Append(wchar_t wc, bool is_special);
};

// Decodes `bytes` in the current LC_CTYPE locale into characters that are all
// printable. A byte that is not part of a printable character (control bytes,
// C1 controls, invalid sequences, escape sequences, and Unicode's format
// characters: bidi controls, zero-width characters) becomes "\xNN", marked
// special; everything else, a backslash included, shows as itself. So the
// shown text with its marks maps back to one byte string. With
// `reveal_combining`, combining marks show as "\xNN" too: a name stored
// decomposed then looks apart from its composed twin.
ShownText DisplayText(const std::string& bytes, bool reveal_combining = false);

// The dialog's own words (in the locale's encoding) as shown text: decoded,
// never escaped; a byte the locale cannot decode shows as '?'.
ShownText PlainText(const std::string& text);

// The columns the dialog's own words take on screen: a CJK character two,
// a combining mark none.
int PlainWidth(const std::string& text);

// The columns `text` takes on a terminal.
int DisplayWidth(const std::wstring& text);
int DisplayWidth(const ShownText& text);

// The longest prefix of `text` that fits in `columns` columns.
std::wstring FitToWidth(const std::wstring& text, int columns);
// The same, never cutting a "\xNN" apart.
ShownText FitToWidth(const ShownText& text, int columns);

// The longest end of `text` that fits in `columns` columns, never cutting a
// "\xNN" apart. Linear in the length of `text`.
ShownText KeepEnd(const ShownText& text, int columns);

// The character that marks a cut: an ellipsis where the locale shows one,
// else "~". Either way it is drawn special.
wchar_t CutMark();

// `text` when it fits in `columns`; else its start and its end around a cut
// mark, the end getting the larger half, as names differ most at their end
// (takes, numbers, extensions). Nothing fits in fewer than one column.
ShownText ElideMiddle(const ShownText& text, int columns);

// `text` when it fits in `columns`; else a cut mark and the longest end that
// fits after it: a path keeps its last folder's name.
ShownText ElideStart(const ShownText& text, int columns);

// A message when it fits in `columns`; else, when it ends quoting a name
// (" '...'", dots after it aside), that name cut in the middle (see
// ElideMiddle) so that the words around it show whole; else its start and
// a cut mark.
ShownText FitMessage(const ShownText& text, int columns);

// `text` when it fits in `columns`; else its longest run of whole parts
// (parts are separated by `separator`) that fits with a cut mark after it,
// so that no word shows cut; the first part is cut when even it does not fit.
ShownText FitWholeParts(const std::wstring& text, const std::wstring& separator, int columns);

// `text` broken into lines of at most `columns` columns, at spaces where
// there are any; lines after the first start with `indent` spaces.
std::vector<std::string> WrapText(const std::string& text, int columns, int indent);

}  // namespace posix_dialog::terminal
