// Keys as the dialog model sees them, independent of the terminal library.
#pragma once

#include <string>

namespace posix_dialog::terminal {

enum class Key {
  kText,  // `text` holds the typed character's bytes, or a whole paste
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kHome,  // the list's first row, or the field's start while editing
  kEnd,   // the list's last row, or the field's end while editing
  kLeft,
  kRight,
  kLineStart,  // Ctrl-A: the field's start
  kLineEnd,    // Ctrl-E: the field's end
  kBackspace,
  kDelete,
  kEnter,
  kEscape,
  kParent,         // Alt-Up: the parent folder
  kKillLine,       // Ctrl-U: delete the name up to the cursor
  kKillToEnd,      // Ctrl-K: delete the name from the cursor on
  kDeleteWord,     // Ctrl-W, Alt-Backspace: delete the word before the cursor
  kToggleHidden,   // Ctrl-T: show or hide dot entries
  kTogglePreview,  // Ctrl-P: show or hide the preview pane
  kRestoreType,    // Ctrl-F: the request's file type again, after a typed pattern
  kRefresh,        // Ctrl-R, F5: read the folder again
  kHelp,           // F1: show or hide every key
  kPlay,           // Ctrl-O, Ctrl-Space: play the highlighted file, or stop
  kAudition,       // F2: play each file the user settles on
  kMouseClick,     // `x`, `y`: a click with the first button
  kMouseDoubleClick,
  kWheelUp,
  kWheelDown,
};

struct KeyEvent {
  Key key;
  std::string text;
  int x = 0;  // screen column and row, for mouse events
  int y = 0;
};

}  // namespace posix_dialog::terminal
