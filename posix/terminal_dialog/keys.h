// Keys as the dialog model sees them, independent of the terminal library.
#pragma once

#include <string>

namespace terminal_dialog {

enum class Key {
  kText,  // `text` holds the typed character's bytes, or a whole paste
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
  kEnter,
  kEscape,
  kKillLine,       // Ctrl-U: delete the name up to the cursor
  kDeleteWord,     // Ctrl-W, Alt-Backspace: delete the word before the cursor
  kToggleHidden,   // Ctrl-T: show or hide dot entries
  kTogglePreview,  // Ctrl-P: show or hide the preview pane
};

struct KeyEvent {
  Key key;
  std::string text;
};

}  // namespace terminal_dialog
