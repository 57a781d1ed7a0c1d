// Names from disk made safe for a toolkit label or cell: valid UTF-8 with
// nothing that could hide or reorder what is shown.
#pragma once

#include <string>

namespace posix_dialog::desktop {

// How an escape is set apart: colours as Pango takes them ("#rrggbb"). The
// window takes them from the theme (its text colour as the ground, its
// ground as the text), so that escapes show in light, dark and high-contrast
// themes alike.
struct MarkColours {
  std::string background = "#404040";
  std::string foreground = "#ffffff";
};

// `bytes` as Pango markup: printable characters as they are (markup
// characters escaped); invalid UTF-8, control characters and format
// characters (bidi controls, zero-width characters) as \xNN per byte, set
// apart in `colours` so that they cannot be taken for typed text and two
// different names never look the same. With `reveal_combining`, combining
// marks show so too: a name stored decomposed then looks apart from its
// composed twin.
std::string ShowableMarkup(const std::string& bytes, const MarkColours& colours,
                           bool reveal_combining = false);

// `bytes` as plain text for a field or a tooltip, escaped by the same rule
// (\xNN, not set apart): what a person may edit must read as what it is.
std::string ShowableText(const std::string& bytes);

}  // namespace posix_dialog::desktop
