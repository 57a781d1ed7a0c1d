// Shown text on the screen, run by run of like characters.
#include "terminal/view/screen_text.h"

#include <cwchar>

#include "terminal/view/palette.h"

namespace posix_dialog::terminal {

void PutShown(int y, int x, const ShownText& text, int columns, attr_t look) {
  if (columns <= 0) return;
  const ShownText fitted = FitToWidth(text, columns);
  const attr_t before = getattrs(stdscr);
  move(y, x);
  std::size_t run = 0;
  while (run < fitted.text.size()) {
    std::size_t end = run;
    while (end < fitted.text.size() && fitted.special[end] == fitted.special[run] &&
           (fitted.text[end] == CutMark()) == (fitted.text[run] == CutMark())) {
      ++end;
    }
    attr_t attrs = look;
    if (fitted.special[run]) {
      attrs = SpecialLook(fitted.text[run] == CutMark() ? Look::kCutMark : Look::kEscaped, look);
    }
    attrset(static_cast<int>(attrs));
    addnwstr(fitted.text.c_str() + run, static_cast<int>(end - run));
    run = end;
  }
  attrset(static_cast<int>(before));
}

void PutPlain(int y, int x, const std::string& text, int columns, attr_t look) {
  // The dialog's words are the locale's (translated): decoded, never escaped.
  PutShown(y, x, PlainText(text), columns, look);
}

}  // namespace posix_dialog::terminal
