// What the terminal library's codes and characters are as keys of the
// table: the one place that knows both.
#include "terminal/session/key_codes.h"

#include <curses.h>

#include <climits>

#include "terminal/keys/key_table.h"
#include "terminal/session/escape_sequences.h"

namespace posix_dialog::terminal {

// Turns bytes and curses key codes into the dialog's keys through one shared key table.
// MapCharacter looks a single byte up directly, while MapFunctionKey searches the table backwards,
// translating each function key with LibraryCode until one equals the code read.
int LibraryCode(FunctionKey key) {
  switch (key) {
    case FunctionKey::kUp: return KEY_UP;
    case FunctionKey::kDown: return KEY_DOWN;
    case FunctionKey::kPageUp: return KEY_PPAGE;
    case FunctionKey::kPageDown: return KEY_NPAGE;
    case FunctionKey::kHome: return KEY_HOME;
    case FunctionKey::kEnd: return KEY_END;
    case FunctionKey::kLeft: return KEY_LEFT;
    case FunctionKey::kRight: return KEY_RIGHT;
    case FunctionKey::kBackspace: return KEY_BACKSPACE;
    case FunctionKey::kDelete: return KEY_DC;
    case FunctionKey::kEnter: return KEY_ENTER;
    case FunctionKey::kF1: return KEY_F(1);
    case FunctionKey::kF2: return KEY_F(2);
    case FunctionKey::kF3: return KEY_F(3);
    case FunctionKey::kF4: return KEY_F(4);
    case FunctionKey::kF5: return KEY_F(5);
  }
  return -1;
}

bool MapCharacter(const std::string& bytes, KeyEvent* event) {
  if (bytes.empty()) return false;
  if (bytes.size() == 1) {
    // The cast keeps bytes from 0x80 up positive where char is signed: 0xE9 is looked up as 233,
    // not -23.
    const std::optional<Key> key =
        KeyForCode(KeyCode::kCharacter, static_cast<unsigned char>(bytes[0]));
    if (key) {
      event->key = *key;
      return true;
    }
  }
  // Tested after the table, so that control characters with a key of their own are not dropped
  // here.
  if (IsControlCharacter(bytes)) return false;
  event->key = Key::kText;
  event->text = bytes;
  return true;
}

Key MapFunctionKey(wint_t code) {
  // A larger code would turn negative in the cast below: 0xFFFFFFFF becomes -1, which would match
  // LibraryCode's answer for a key it has no code for.
  if (code > static_cast<wint_t>(INT_MAX)) return Key::kText;
  for (const KeyRow& row : KeyTable()) {
    for (const KeyCode& key_code : row.codes) {
      if (key_code.kind == KeyCode::kKeyCode &&
          LibraryCode(static_cast<FunctionKey>(key_code.value)) == static_cast<int>(code)) {
        return row.key;
      }
    }
  }
  return Key::kText;
}

}  // namespace posix_dialog::terminal
