// The table of keys: every key has a row, every code one key, the reader
// follows the table, and the help and the man page name every key.
#include "terminal/keys/key_table.h"
#include "terminal/session/key_codes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <clocale>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "terminal/session/escape_sequences.h"

namespace {

using posix_dialog::terminal::Key;
using posix_dialog::terminal::KeyCode;
using posix_dialog::terminal::KeyEvent;
using posix_dialog::terminal::KeyRow;
using posix_dialog::terminal::KeyTable;

// Mouse events come with a place, not from a key: the row of kMouseClick
// ("mouse") speaks for all of them.
bool IsMouseOnly(Key key) {
  return key == Key::kMouseDoubleClick || key == Key::kWheelUp || key == Key::kWheelDown;
}

// The parts of a row's name: "Ctrl-O, Ctrl-Space" names two ways.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(", ", start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 2;
  }
}

TEST(KeyTableTest, EveryKeyHasOneRowAndComesSomehow) {
  std::map<Key, int> rows_of;
  for (const KeyRow& row : KeyTable()) {
    ++rows_of[row.key];
    bool has_code = false;
    for (const KeyCode& code : row.codes) has_code |= code.kind != KeyCode::kNone;
    // Only typed text arrives without a code of its own.
    EXPECT_TRUE(has_code || row.key == Key::kText) << row.name << ": nothing produces it";
    EXPECT_FALSE(IsMouseOnly(row.key)) << row.name;
  }
  for (int k = 0; k <= static_cast<int>(posix_dialog::terminal::kLastKey); ++k) {
    const Key key = static_cast<Key>(k);
    if (IsMouseOnly(key)) continue;
    EXPECT_EQ(rows_of[key], 1) << "rows for key #" << k;
  }
}

TEST(KeyTableTest, EachCodeMeansOneKey) {
  std::map<std::pair<int, int>, std::string> seen;  // (kind, value) -> name
  for (const KeyRow& row : KeyTable()) {
    for (const KeyCode& code : row.codes) {
      if (code.kind != KeyCode::kCharacter && code.kind != KeyCode::kKeyCode) continue;
      const auto [at, added] = seen.emplace(std::make_pair(code.kind, code.value), row.name);
      EXPECT_TRUE(added) << "code " << code.value << " of " << row.name << " is also " << at->second
                         << "'s";
      // A printable character here would take that letter away from typing.
      if (code.kind == KeyCode::kCharacter) {
        EXPECT_TRUE(code.value < 0x20 || code.value == 0x7F) << row.name << ": " << code.value;
      }
    }
  }
}

// UTF-8 bytes of a code point below U+0800.
std::string Utf8(int code_point) {
  if (code_point < 0x80) return std::string(1, static_cast<char>(code_point));
  return {static_cast<char>(0xC0 | (code_point >> 6)),
          static_cast<char>(0x80 | (code_point & 0x3F))};
}

// The reader works on bytes: what it makes of them must not depend on the
// locale (LANG=C included).
class KeyReaderTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_CTYPE, GetParam()) == nullptr) GTEST_SKIP() << "no locale " << GetParam();
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

INSTANTIATE_TEST_SUITE_P(Locales, KeyReaderTest, ::testing::Values("C", "C.UTF-8"));

TEST_P(KeyReaderTest, FollowsTheTable) {
  std::set<int> characters;
  for (const KeyRow& row : KeyTable()) {
    for (const KeyCode& code : row.codes) {
      if (code.kind == KeyCode::kCharacter) {
        characters.insert(code.value);
        KeyEvent event{Key::kText, "left over"};
        ASSERT_TRUE(posix_dialog::terminal::MapCharacter(Utf8(code.value), &event)) << row.name;
        EXPECT_EQ(event.key, row.key) << row.name;
      } else if (code.kind == KeyCode::kKeyCode) {
        const int library = posix_dialog::terminal::LibraryCode(
            static_cast<posix_dialog::terminal::FunctionKey>(code.value));
        EXPECT_EQ(posix_dialog::terminal::MapFunctionKey(static_cast<wint_t>(library)), row.key)
            << row.name;
        // The same number typed as a character (U+0102 is KEY_DOWN's) is text.
        KeyEvent event{Key::kEscape, ""};
        if (posix_dialog::terminal::MapCharacter(Utf8(library), &event)) {
          EXPECT_EQ(event.key, Key::kText) << row.name;
        }
      }
    }
  }
  // Any other control character is dropped, the event untouched.
  for (int c = 0; c < 0x20; ++c) {
    if (characters.count(c) != 0) continue;
    KeyEvent event{Key::kHelp, "kept"};
    EXPECT_FALSE(posix_dialog::terminal::MapCharacter(Utf8(c), &event)) << c;
    EXPECT_EQ(event.key, Key::kHelp);
    EXPECT_EQ(event.text, "kept");
  }
  EXPECT_EQ(posix_dialog::terminal::MapFunctionKey(0), Key::kText);  // ignored
}

// Names are bytes: every character typed is text as sent, valid UTF-8 or
// not; only control characters are not.
TEST_P(KeyReaderTest, PrintableCharactersAreText) {
  const char* const cases[] = {"a",    " ",    "\u00e9",       "\u4e2d",   "\U0001f3b5", "\xff",
                               "\xe6", "\xa9", "\xed\xa0\x80", "\xc2\xa0", "\\"};
  for (const char* bytes : cases) {
    KeyEvent event{Key::kHelp, ""};
    ASSERT_TRUE(posix_dialog::terminal::MapCharacter(bytes, &event)) << bytes;
    EXPECT_EQ(event.key, Key::kText);
    EXPECT_EQ(event.text, bytes);
  }
  KeyEvent event{Key::kHelp, ""};
  EXPECT_FALSE(posix_dialog::terminal::MapCharacter("\xc2\x85", &event));  // C1: not printable
  EXPECT_FALSE(posix_dialog::terminal::MapCharacter("", &event));
}

// Keys the session decodes after an Esc say so in their row.
TEST(KeyTableTest, EscapeDecodedKeysSayTheyAre) {
  const char* const sequences[] = {"[A",  "[B",  "[C",    "[D", "[H",   "[F",    "[3~",
                                   "[5~", "[6~", "[1;3A", "OM", "\x7f", "\x1b[A"};
  for (const char* after : sequences) {
    Key key = Key::kText;
    ASSERT_EQ(posix_dialog::terminal::DecodeAfterEscape(after, &key),
              posix_dialog::terminal::Sequence::kKey);
    bool says_so = false;
    for (const KeyRow& row : KeyTable()) {
      if (row.key != key) continue;
      for (const KeyCode& code : row.codes) says_so |= code.kind == KeyCode::kSequence;
    }
    EXPECT_TRUE(says_so) << "key #" << static_cast<int>(key);
  }
}

TEST(KeyTableTest, HelpAndHints) {
  // Rows share a help line only when adjacent: the same help further down
  // would show as a second line saying the same.
  std::set<std::string> helps;
  const char* previous = "";
  for (const KeyRow& row : KeyTable()) {
    if (previous != std::string(row.help)) {
      EXPECT_TRUE(helps.insert(row.help).second) << row.help;
    }
    previous = row.help;
  }
  // The F1 list, inside its frame (a border above and below), on an 80 by
  // 24 terminal: whole, without scrolling, in English.
  const std::vector<posix_dialog::terminal::HelpLine> lines = posix_dialog::terminal::HelpLines();
  EXPECT_LE(lines.size() + 2, 24u);
  std::size_t names = 0;
  for (const auto& line : lines) names = std::max(names, line.keys.size());
  for (const auto& line : lines) EXPECT_LE(names + 2 + line.help.size() + 4, 80u) << line.help;
  // Hints in one order, whatever the rows' order; each names its key and
  // what it does.
  std::set<int> ranks;
  for (const KeyRow& row : KeyTable()) {
    if (row.hint.key != nullptr) {
      EXPECT_TRUE(ranks.insert(row.hint.rank).second) << row.name;
      EXPECT_NE(row.hint.label, nullptr) << row.name;
    }
  }
  EXPECT_EQ(posix_dialog::terminal::Hints().size(), ranks.size());
}

// The tags of the man page's KEYS section ("Ctrl\-W, Alt\-Backspace"), as
// the names they list.
std::set<std::string> ManPageKeyNames(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> names;
  std::string line;
  bool in_keys = false;
  bool tag_next = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH", 0) == 0) in_keys = line == ".SH KEYS";
    if (!in_keys) continue;
    if (tag_next) {
      std::string tag;
      for (std::size_t i = line.find(' ') + 1; i < line.size(); ++i) {
        if (line.compare(i, 2, "\\-") == 0) {
          tag += '-';
          ++i;
        } else if (line.compare(i, 3, "\\fB") == 0 || line.compare(i, 3, "\\fR") == 0) {
          i += 2;
        } else {
          tag += line[i];
        }
      }
      for (const std::string& name : SplitNames(tag)) names.insert(name);
    }
    tag_next = line == ".TP";
  }
  return names;
}

// The key column of the README's table of the terminal dialog's keys.
std::set<std::string> ReadmeKeyNames(const std::string& path) {
  std::ifstream in(path);
  std::set<std::string> names;
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) in_section = line == "## The terminal dialog";
    if (!in_section || line.rfind("| ", 0) != 0) continue;
    const std::size_t end = line.find(" |", 2);
    if (end == std::string::npos) continue;
    for (const std::string& name : SplitNames(line.substr(2, end - 2))) names.insert(name);
  }
  return names;
}

// The dialog's own words about a key name it as the hint line does.
TEST(KeyTableTest, ShortNamesFollowTheHintLine) {
  using posix_dialog::terminal::KeyShortName;
  EXPECT_EQ(KeyShortName(Key::kPlay), "^O");
  EXPECT_EQ(KeyShortName(Key::kHelp), "F1");
  EXPECT_EQ(KeyShortName(Key::kEscape), "Esc");
  EXPECT_EQ(KeyShortName(Key::kComplete), "Tab");  // no hint: its first name
  EXPECT_EQ(KeyShortName(Key::kDeleteWord), "Ctrl-W");
}

TEST(KeyTableTest, ManPageNamesEveryKey) {
  const std::set<std::string> documented = ManPageKeyNames(WAVEPICK_MAN_PAGE);
  ASSERT_FALSE(documented.empty()) << "no KEYS section in " << WAVEPICK_MAN_PAGE;
  for (const KeyRow& row : KeyTable()) {
    for (const std::string& name : SplitNames(row.name))
      EXPECT_EQ(documented.count(name), 1u) << name << " is missing from " << WAVEPICK_MAN_PAGE;
  }
}

TEST(KeyTableTest, ReadmeNamesEveryKey) {
  const std::set<std::string> documented = ReadmeKeyNames(WAVEPICK_README);
  ASSERT_FALSE(documented.empty()) << "no key table in " << WAVEPICK_README;
  for (const KeyRow& row : KeyTable()) {
    for (const std::string& name : SplitNames(row.name))
      EXPECT_EQ(documented.count(name), 1u) << name << " is missing from " << WAVEPICK_README;
  }
}

}  // namespace
