// Keys as the dialog model sees them, independent of the terminal library.
// Which keys of the keyboard produce them, and their names and help, are in
// key_table.h.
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
  kLineStart,  // the field's start
  kLineEnd,    // the field's end
  kBackspace,
  kDelete,
  kEnter,
  kEscape,
  kParent,         // the parent folder
  kKillLine,       // delete the name up to the cursor
  kKillToEnd,      // delete the name from the cursor on
  kDeleteWord,     // delete the word before the cursor
  kToggleHidden,   // show or hide dot entries
  kTogglePreview,  // show or hide the preview pane
  kRestoreType,    // the request's file type again, after a typed pattern
  kRefresh,        // read the folder again
  kHelp,           // show or hide every key
  kPlay,           // play the highlighted file, or stop
  kAudition,       // play each file the user settles on
  kComplete,       // Tab: complete the name as far as the candidates agree
  kSortNext,       // sort by the next key: name, size, date, length
  kSortReverse,    // the same order reversed
  kMouseClick,     // `x`, `y`: a click with the first button
  kMouseDoubleClick,
  kWheelUp,
  kWheelDown,  // keep last, or move kLastKey with it
};

// The last of the keys, for walks over every one.
constexpr Key kLastKey = Key::kWheelDown;

// The keys that the terminal library decodes itself and the table names;
// the session says which of the library's codes each is.
enum class FunctionKey {
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kBackspace,
  kDelete,
  kEnter,  // the keypad's
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
};

struct KeyEvent {
  Key key;
  std::string text;
  int x = 0;  // screen column and row, for mouse events
  int y = 0;
  bool pasted = false;  // kText: the text came as one paste, not typed
};

}  // namespace posix_dialog::terminal
