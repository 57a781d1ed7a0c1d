// The table of keys, and the reader, hint line and help list made from it.
#include "terminal/keys/key_table.h"

#include <algorithm>

#include "i18n.h"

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
       "Up", {}, N_("move in the list")},
      {Key::kDown, {Code(FunctionKey::kDown), kSequence},
       "Down", {}, N_("move in the list")},
      {Key::kPageUp, {Code(FunctionKey::kPageUp), kSequence},
       "PgUp", {}, N_("move in the list")},
      {Key::kPageDown, {Code(FunctionKey::kPageDown), kSequence},
       "PgDn", {}, N_("move in the list")},
      {Key::kHome, {Code(FunctionKey::kHome), kSequence},
       "Home", {}, N_("the list's ends; the name's while editing")},
      {Key::kEnd, {Code(FunctionKey::kEnd), kSequence},
       "End", {}, N_("the list's ends; the name's while editing")},
      // Printable characters and pastes: see MapCharacter.
      {Key::kText, {},
       N_("typing"), {}, N_("completes from the list; Right keeps it")},
      {Key::kComplete, {Char('\t')},
       "Tab", {}, N_("complete as far as names agree; again: each in turn")},
      {Key::kLeft, {Code(FunctionKey::kLeft), kSequence},
       "Left", {}, N_("move in the name")},
      {Key::kRight, {Code(FunctionKey::kRight), kSequence},
       "Right", {}, N_("move in the name")},
      {Key::kLineStart, {Char(1)},
       "Ctrl-A", {}, N_("the name's start and end")},
      {Key::kLineEnd, {Char(5)},
       "Ctrl-E", {}, N_("the name's start and end")},
      // Terminals send DEL or BS for Backspace, as their settings say.
      {Key::kBackspace, {Char(8), Char(127), Code(FunctionKey::kBackspace)},
       "Backspace", {}, N_("delete; the marked part goes first")},
      {Key::kDelete, {Code(FunctionKey::kDelete), kSequence},
       "Delete", {}, N_("delete; the marked part goes first")},
      {Key::kKillLine, {Char(21)},
       "Ctrl-U", {}, N_("delete before, or from, the cursor")},
      {Key::kKillToEnd, {Char(11)},
       "Ctrl-K", {}, N_("delete before, or from, the cursor")},
      {Key::kDeleteWord, {Char(23), kSequence},
       "Ctrl-W, Alt-Backspace", {}, N_("delete the word before the cursor")},
      // With nonl(), Return arrives as CR; LF and the keypad's Enter too.
      {Key::kEnter, {Char('\r'), Char('\n'), Code(FunctionKey::kEnter), kSequence},
       "Enter", {"Enter", N_("open"), 1}, N_("open the folder, take the name, or filter (*.ext)")},
      {Key::kRestoreType, {Char(6)},
       "Ctrl-F", {}, N_("the file type again, after *.ext Enter")},
      // A sequence, or the key code the terminal description gives kUP3.
      {Key::kParent, {kSequence},
       "Alt-Up", {"Alt-Up", N_("parent"), 4}, N_("the parent (Backspace too, on an untouched name)")},
      // A click on a column's header sorts by it too.
      {Key::kSortNext, {Code(FunctionKey::kF3)},
       "F3", {"F3", N_("sort"), 6}, N_("sort by name, size, date or length in turn; reverse")},
      {Key::kSortReverse, {Code(FunctionKey::kF4)},
       "F4", {}, N_("sort by name, size, date or length in turn; reverse")},
      {Key::kToggleHidden, {Char(20)},
       "Ctrl-T", {"^T", N_("hidden"), 8}, N_("show or hide dot entries")},
      {Key::kTogglePreview, {Char(16)},
       "Ctrl-P", {"^P", N_("preview"), 9}, N_("show or hide the preview pane")},
      {Key::kRefresh, {Char(18), Code(FunctionKey::kF5)},
       "Ctrl-R, F5", {"^R", N_("reread"), 10}, N_("read the folder again")},
      // Ctrl-Space arrives as NUL.
      {Key::kPlay, {Char(15), Char(0)},
       "Ctrl-O, Ctrl-Space", {"^O", N_("play"), 3}, N_("play the highlighted file, or stop")},
      {Key::kAudition, {Code(FunctionKey::kF2)},
       "F2", {"F2", N_("audition"), 7}, N_("audition: play each file settled on")},
      {Key::kHelp, {Code(FunctionKey::kF1)},
       "F1", {"F1", N_("keys"), 5}, N_("show or hide this list")},
      {Key::kMouseClick, {kMouse},
       N_("mouse"), {}, N_("click, double-click, wheel, buttons")},
      // The session reads what follows an Esc first: only a lone Esc cancels.
      {Key::kEscape, {Char(27), kSequence},
       "Esc", {"Esc", N_("cancel"), 2}, N_("cancel; here: close this list")},
  };
  // clang-format on
  return rows;
}

std::string KeyShortName(Key key) {
  for (const KeyRow& row : KeyTable()) {
    if (row.key != key) continue;
    if (row.hint.key != nullptr) return row.hint.key;
    const std::string names = row.name;
    return names.substr(0, names.find(','));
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

std::vector<Hint> Hints() {
  std::vector<const KeyRow*> hinted;
  for (const KeyRow& row : KeyTable()) {
    if (row.hint.key != nullptr) hinted.push_back(&row);
  }
  std::stable_sort(hinted.begin(), hinted.end(),
                   [](const KeyRow* a, const KeyRow* b) { return a->hint.rank < b->hint.rank; });
  std::vector<Hint> hints;
  for (const KeyRow* row : hinted) hints.push_back({row->hint.key, _(row->hint.label)});
  return hints;
}

std::vector<HelpLine> HelpLines() {
  std::vector<HelpLine> lines;
  const char* last_help = nullptr;
  for (const KeyRow& row : KeyTable()) {
    if (last_help != nullptr && std::string(last_help) == row.help) {
      lines.back().keys += std::string(", ") + row.name;
    } else {
      // Two rows name no key but a way of giving input: words, translated.
      const bool word = row.key == Key::kText || row.key == Key::kMouseClick;
      lines.push_back({word ? _(row.name) : row.name, _(row.help)});
      last_help = row.help;
    }
  }
  return lines;
}

}  // namespace posix_dialog::terminal
