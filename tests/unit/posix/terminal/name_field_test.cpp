// The File name field as a value: editing keys on text, cursor and mark.
#include "terminal/model/name_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using posix_dialog::terminal::Key;
using posix_dialog::terminal::KeyEvent;
using posix_dialog::terminal::NameField;
using Result = NameField::EditResult;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A field written as its text with '|' at the cursor and the marked part in
// brackets: "mul|[ti.wav]" is "mul" typed and completed, "[a.wav]|" a name
// picked from the list, "ab|c" a typed name with the cursor moved back.
NameField Field(const std::string& shown) {
  std::string text;
  std::size_t cursor = 0;
  std::size_t mark = std::string::npos;
  for (char c : shown) {
    if (c == '|') {
      cursor = text.size();
    } else if (c == '[') {
      mark = text.size();
    } else if (c != ']') {
      text += c;
    }
  }
  NameField field;
  if (mark == 0) {
    field.SetPicked(text);
  } else if (mark != std::string::npos) {
    field.SetTyped(text.substr(0, mark));
    field.Offer(text);
  } else {
    field.SetTyped(text);
    for (std::size_t at = text.size(); at > cursor; --at) {
      if (!IsContinuationByte(text[at - 1])) field.Edit({Key::kLeft, ""});
    }
  }
  return field;
}

std::string Shown(const NameField& field) {
  std::string shown = field.text();
  const bool marked = field.mark() != std::string::npos;
  if (marked) shown.insert(field.mark(), "[").append("]");
  if (field.cursor() == field.text().size()) return shown + "|";
  return shown.insert(field.cursor() + (marked && field.cursor() > field.mark() ? 1 : 0), "|");
}

TEST(NameFieldTest, Edits) {
  struct {
    const char* before;
    Key key;
    const char* text;
    const char* after;
    Result result;
  } cases[] = {
      // Typing.
      {"ab|", Key::kText, "c", "abc|", Result::kTypedAtEnd},
      {"a|c", Key::kText, "b", "ab|c", Result::kChanged},
      {"|", Key::kText, "xyz", "xyz|", Result::kTypedAtEnd},  // a paste
      {"mul|[ti.wav]", Key::kText, "x", "mulx|", Result::kTypedAtEnd},
      {"[take2.wav]|", Key::kText, "t", "t|", Result::kTypedAtEnd},
      // Moving: a completion becomes text, except that Right accepts it whole.
      {"mul|[ti.wav]", Key::kRight, "", "multi.wav|", Result::kKept},
      {"mul|[ti.wav]", Key::kLeft, "", "mu|lti.wav", Result::kKept},
      {"mul|[ti.wav]", Key::kHome, "", "|multi.wav", Result::kKept},
      {"mul|[ti.wav]", Key::kLineStart, "", "|multi.wav", Result::kKept},
      {"mul|[ti.wav]", Key::kEnd, "", "multi.wav|", Result::kKept},
      {"m|ul", Key::kLineEnd, "", "mul|", Result::kKept},
      {"|abc", Key::kLeft, "", "|abc", Result::kKept},
      {"abc|", Key::kRight, "", "abc|", Result::kKept},
      // By character, not by byte.
      {"caf\xC3\xA9|", Key::kLeft, "", "caf|\xC3\xA9", Result::kKept},
      {"caf|\xC3\xA9", Key::kRight, "", "caf\xC3\xA9|", Result::kKept},
      {"caf\xC3\xA9|", Key::kBackspace, "", "caf|", Result::kChanged},
      {"caf|\xC3\xA9.w", Key::kDelete, "", "caf|.w", Result::kChanged},
      // Deleting drops a completion first, back to what was typed.
      {"mul|[ti.wav]", Key::kBackspace, "", "mul|", Result::kChanged},
      {"mul|[ti.wav]", Key::kDelete, "", "mul|", Result::kChanged},
      {"mul|[ti.wav]", Key::kKillToEnd, "", "mul|", Result::kChanged},
      {"mul|[ti.wav]", Key::kKillLine, "", "|", Result::kChanged},
      {"mul|[ti.wav]", Key::kDeleteWord, "", "|", Result::kChanged},
      {"[a.wav]|", Key::kBackspace, "", "|", Result::kChanged},
      // Deleting at either end, and by line.
      {"|abc", Key::kBackspace, "", "|abc", Result::kKept},
      {"abc|", Key::kDelete, "", "abc|", Result::kKept},
      {"|", Key::kBackspace, "", "|", Result::kKept},
      {"ab|cd", Key::kKillLine, "", "|cd", Result::kChanged},
      {"ab|cd", Key::kKillToEnd, "", "ab|", Result::kChanged},
      // A word ends at ' ' or '/'; separators before the cursor go with it.
      {"Other/deep.wav|", Key::kDeleteWord, "", "Other/|", Result::kChanged},
      {"Other/|", Key::kDeleteWord, "", "|", Result::kChanged},
      {"my take |2.wav", Key::kDeleteWord, "", "my |2.wav", Result::kChanged},
      {"a/b/  |", Key::kDeleteWord, "", "a/|", Result::kChanged},
      {"|", Key::kDeleteWord, "", "|", Result::kKept},
      // Keys for the list or the dialog leave the field alone.
      {"mul|[ti.wav]", Key::kDown, "", "mul|[ti.wav]", Result::kNotAnEdit},
      {"ab|c", Key::kEnter, "", "ab|c", Result::kNotAnEdit},
  };
  for (const auto& c : cases) {
    NameField field = Field(c.before);
    const Result result = field.Edit({c.key, c.text});
    EXPECT_EQ(Shown(field), c.after) << c.before << " key " << static_cast<int>(c.key);
    EXPECT_EQ(result, c.result) << c.before << " key " << static_cast<int>(c.key);
  }
}

TEST(NameFieldTest, ACompletionShowsItsOwnSpellingAndDroppingItTheTypedOne) {
  NameField field;
  field.SetTyped("b");
  field.Offer("B.WAV");
  EXPECT_EQ(Shown(field), "B|[.WAV]");
  field.Edit({Key::kBackspace, ""});
  EXPECT_EQ(Shown(field), "b|");
  field.Offer("B");  // no longer than the text: nothing to add
  EXPECT_EQ(Shown(field), "b|");
}

// A path is at most kMaxBytes: text that would make the name longer is
// refused whole (a pasted path cut short names another file), and the marked
// part, which typing replaces, does not count.
TEST(NameFieldTest, TakesNoMoreThanAPathsBytes) {
  const std::size_t max = NameField::kMaxBytes;
  const std::string full(max, 'a');
  struct {
    const char* what;
    std::string typed;    // the text typed before
    std::string offered;  // a completion, if any
    bool picked;          // typed is a name from the list instead
    std::string text;     // then this arrives
    Result result;
    std::size_t size;  // of the text after
  } cases[] = {
      {"up to the last byte", full.substr(1), "", false, "b", Result::kTypedAtEnd, max},
      {"not one byte more", full, "", false, "b", Result::kRefused, max},
      {"a character whole or not at all", full.substr(1), "", false, "\xc3\xa9", Result::kRefused,
       max - 1},
      {"a long paste into an empty field", "", "", false, full + "b", Result::kRefused, 0},
      {"the marked part does not count", "m", "m" + full.substr(1), false, "x", Result::kTypedAtEnd,
       2},
      {"nor a name from the list", full, "", true, "x", Result::kTypedAtEnd, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NameField field;
    if (c.picked) {
      field.SetPicked(c.typed);
    } else {
      field.SetTyped(c.typed);
      if (!c.offered.empty()) field.Offer(c.offered);
    }
    EXPECT_EQ(field.Edit({Key::kText, c.text}), c.result);
    EXPECT_EQ(field.text().size(), c.size);
    EXPECT_TRUE(field.touched());  // a refused paste still counts as editing
  }
}

TEST(NameFieldTest, TouchedByEditingKeysOnly) {
  NameField field;
  field.SetTyped("abc");
  field.SetPicked("a.wav");
  field.Offer("a.wav.bak");
  field.Edit({Key::kUp, ""});
  EXPECT_FALSE(field.touched());
  field.Edit({Key::kLeft, ""});  // even a key that changes no text
  EXPECT_TRUE(field.touched());
  field.SetTyped("");
  EXPECT_TRUE(field.touched());
}

}  // namespace
