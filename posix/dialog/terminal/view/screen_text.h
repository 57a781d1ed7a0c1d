// Writing shown text on the current screen (ncursesw): fitted to a number
// of columns, in a look, its special characters set apart.
#pragma once

#include <curses.h>

#include <string>

#include "terminal/view/display_text.h"

namespace posix_dialog::terminal {

// `text`, cut to `columns`, at row `y`, column `x`, in `look` (attributes,
// colour pair included). Its special characters (escaped bytes, cut marks)
// draw as SpecialLook says amid `look`.
void PutShown(int y, int x, const ShownText& text, int columns, attr_t look = A_NORMAL);

// Text that is plain already (the dialog's own words, ASCII or not).
void PutPlain(int y, int x, const std::string& text, int columns, attr_t look = A_NORMAL);

}  // namespace posix_dialog::terminal
