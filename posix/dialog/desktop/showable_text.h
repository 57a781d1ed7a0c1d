// Names from disk made safe for a toolkit label: valid UTF-8 with nothing
// that could hide or reorder what is shown.
#pragma once

#include <string>

namespace posix_dialog::desktop {

// `bytes` as Pango markup for a label: printable characters as they are
// (markup characters escaped); invalid UTF-8, control characters and format
// characters (bidi controls, zero-width characters) as \xNN per byte, set
// apart in inverted colours so that they cannot be taken for typed text and
// two different names never look the same.
std::string ShowableMarkup(const std::string& bytes);

}  // namespace posix_dialog::desktop
