// The table of keys, and the reader, hint line and help list made from it.
#include "terminal/keys/key_table.h"

#include <algorithm>

namespace posix_dialog::terminal {
namespace {

constexpr KeyCode Char(int c) { return {KeyCode::kCharacter, c}; }
constexpr KeyCode Code(FunctionKey key) { return {KeyCode::kKeyCode, static_cast<int>(key)}; }
constexpr KeyCode kSequence{KeyCode::kSequence, 0};
constexpr KeyCode kMouse{KeyCode::kMouse, 0};

}  // namespace

// Hints go most needed first: confirming and cancelling, then what a user
// hunting for a sound reaches for.
const std::vector<KeyRow>& KeyTable() {
  // Two lines a row: the key and its codes; its name, hint and help.
  // clang-format off
  static const std::vector<KeyRow> rows = {
      {Key::kUp, {Code(FunctionKey::kUp), kSequence},
       "Up", {}, "move in the list"},
      {Key::kDown, {Code(FunctionKey::kDown), kSequence},
       "Down", {}, "move in the list"},
      {Key::kPageUp, {Code(FunctionKey::kPageUp), kSequence},
       "PgUp", {}, "move in the list"},
      {Key::kPageDown, {Code(FunctionKey::kPageDown), kSequence},
       "PgDn", {}, "move in the list"},
      {Key::kHome, {Code(FunctionKey::kHome), kSequence},
       "Home", {}, "the list's ends; the name's while editing"},
      {Key::kEnd, {Code(FunctionKey::kEnd), kSequence},
       "End", {}, "the list's ends; the name's while editing"},
      // Printable characters and pastes: see MapCharacter.
      {Key::kText, {},
       "typing", {}, "completes from the list; Right keeps it"},
      {Key::kComplete, {Char('\t')},
       "Tab", {}, "complete as far as names agree; again: each in turn"},
      {Key::kLeft, {Code(FunctionKey::kLeft), kSequence},
       "Left", {}, "move in the name"},
      {Key::kRight, {Code(FunctionKey::kRight), kSequence},
       "Right", {}, "move in the name"},
      {Key::kLineStart, {Char(1)},
       "Ctrl-A", {}, "the name's start and end"},
      {Key::kLineEnd, {Char(5)},
       "Ctrl-E", {}, "the name's start and end"},
      // Terminals send DEL or BS for Backspace, as their settings say.
      {Key::kBackspace, {Char(8), Char(127), Code(FunctionKey::kBackspace)},
       "Backspace", {}, "delete; the marked part goes first"},
      {Key::kDelete, {Code(FunctionKey::kDelete), kSequence},
       "Delete", {}, "delete; the marked part goes first"},
      {Key::kKillLine, {Char(21)},
       "Ctrl-U", {}, "delete before, or from, the cursor"},
      {Key::kKillToEnd, {Char(11)},
       "Ctrl-K", {}, "delete before, or from, the cursor"},
      {Key::kDeleteWord, {Char(23), kSequence},
       "Ctrl-W, Alt-Backspace", {}, "delete the word before the cursor"},
      // With nonl(), Return arrives as CR; LF and the keypad's Enter too.
      {Key::kEnter, {Char('\r'), Char('\n'), Code(FunctionKey::kEnter), kSequence},
       "Enter", {"Enter open", 1}, "open the folder, take the name, or filter (*.ext)"},
      {Key::kRestoreType, {Char(6)},
       "Ctrl-F", {}, "the file type again, after *.ext Enter"},
      // A sequence, or the key code the terminal description gives kUP3.
      {Key::kParent, {kSequence},
       "Alt-Up", {"Alt-Up parent", 4}, "the parent (Backspace too, on an untouched name)"},
      // A click on a column's header sorts by it too.
      {Key::kSortNext, {Code(FunctionKey::kF3)},
       "F3", {"F3 sort", 6}, "sort by name, size, date or length in turn; reverse"},
      {Key::kSortReverse, {Code(FunctionKey::kF4)},
       "F4", {}, "sort by name, size, date or length in turn; reverse"},
      {Key::kToggleHidden, {Char(20)},
       "Ctrl-T", {"^T hidden", 8}, "show or hide dot entries"},
      {Key::kTogglePreview, {Char(16)},
       "Ctrl-P", {"^P preview", 9}, "show or hide the preview pane"},
      {Key::kRefresh, {Char(18), Code(FunctionKey::kF5)},
       "Ctrl-R, F5", {"^R reread", 10}, "read the folder again"},
      // Ctrl-Space arrives as NUL.
      {Key::kPlay, {Char(15), Char(0)},
       "Ctrl-O, Ctrl-Space", {"^O play", 3}, "play the highlighted file, or stop"},
      {Key::kAudition, {Code(FunctionKey::kF2)},
       "F2", {"F2 audition", 7}, "audition: play each file settled on"},
      {Key::kHelp, {Code(FunctionKey::kF1)},
       "F1", {"F1 keys", 5}, "show or hide this list"},
      {Key::kMouseClick, {kMouse},
       "mouse", {}, "click, double-click, wheel, buttons"},
      // The session reads what follows an Esc first: only a lone Esc cancels.
      {Key::kEscape, {Char(27), kSequence},
       "Esc", {"Esc cancel", 2}, "cancel; here: close this list"},
  };
  // clang-format on
  return rows;
}

std::string KeyShortName(Key key) {
  for (const KeyRow& row : KeyTable()) {
    if (row.key != key) continue;
    const std::string words = row.hint.label != nullptr ? row.hint.label : row.name;
    return words.substr(0, words.find_first_of(" ,"));
  }
  return "";
}

std::optional<Key> KeyForCode(KeyCode::Kind kind, int value) {
  for (const KeyRow& row : KeyTable()) {
    for (const KeyCode& code : row.codes) {
      if (code.kind == kind && code.value == value) return row.key;
    }
  }
  return std::nullopt;
}

std::vector<std::string> HintLabels() {
  std::vector<const KeyRow*> hinted;
  for (const KeyRow& row : KeyTable()) {
    if (row.hint.label != nullptr) hinted.push_back(&row);
  }
  std::stable_sort(hinted.begin(), hinted.end(),
                   [](const KeyRow* a, const KeyRow* b) { return a->hint.rank < b->hint.rank; });
  std::vector<std::string> labels;
  for (const KeyRow* row : hinted) labels.emplace_back(row->hint.label);
  return labels;
}

std::vector<std::string> HelpLines() {
  std::vector<std::pair<std::string, std::string>> lines;  // names, help
  for (const KeyRow& row : KeyTable()) {
    if (!lines.empty() && lines.back().second == row.help) {
      lines.back().first += std::string(", ") + row.name;
    } else {
      lines.emplace_back(row.name, row.help);
    }
  }
  std::size_t names_width = 0;
  for (const auto& line : lines) names_width = std::max(names_width, line.first.size());
  std::vector<std::string> text;
  for (const auto& line : lines) {
    text.push_back(line.first + std::string(names_width + 2 - line.first.size(), ' ') +
                   line.second);
  }
  return text;
}

}  // namespace posix_dialog::terminal
