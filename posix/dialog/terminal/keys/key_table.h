// The dialog's keys in one table: what the terminal sends for each, what
// people call it, its hint and its help. The key reader, the hint line and
// the F1 list all come from it. No terminal library here: the model and
// its tests build without one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "terminal/keys/keys.h"

namespace posix_dialog::terminal {

// One way a key reaches the dialog.
struct KeyCode {
  enum Kind {
    kNone,       // an unused slot
    kCharacter,  // a character as the library reads it (a control character)
    kKeyCode,    // a key the library decodes itself: `value` is a FunctionKey
    kSequence,   // an escape sequence the session decodes (escape_sequences.h)
    kMouse,      // a mouse report
  };
  Kind kind = kNone;
  int value = 0;  // the character, or the FunctionKey; 0 for the other kinds
};

// A key's label on the hint line, which shows as many as fit, lowest rank
// first.
struct KeyHint {
  const char* key = nullptr;    // the key as the hint line names it ("^O"); no hint when nullptr
  const char* label = nullptr;  // what it does, for translation (N_): "play"
  int rank = 0;
};

struct KeyRow {
  Key key;
  KeyCode codes[4];  // the ways it comes, unused slots last
  const char* name;  // as people see it, each way by name: "Ctrl-O, Ctrl-Space"
  KeyHint hint;
  // For the F1 list, for translation (N_). Adjacent rows with the same help
  // share one line there, their names joined, so a pair's help speaks for
  // both.
  const char* help;
};

// Every row, in the order of the F1 list. Each Key has one, but the mouse
// events share one: the row of kMouseClick speaks for them all.
const std::vector<KeyRow>& KeyTable();

// The key that a character (kind kCharacter) or a function key (kKeyCode,
// a FunctionKey's value) stands for, or nullopt when the table has none.
std::optional<Key> KeyForCode(KeyCode::Kind kind, int value);

// `key` as the hint line writes it ("^O"), or by its first name ("Tab"),
// for the dialog's own words about it. Key names are never translated.
std::string KeyShortName(Key key);

// The hints, in the order they go on the hint line: each key's name, and
// what it does in the user's language.
struct Hint {
  std::string key;
  std::string label;
};
std::vector<Hint> Hints();

// The F1 list, one line per help text: the keys' names, then the help in
// the user's language.
struct HelpLine {
  std::string keys;  // "Ctrl-O, Ctrl-Space"
  std::string help;
};
std::vector<HelpLine> HelpLines();

}  // namespace posix_dialog::terminal
