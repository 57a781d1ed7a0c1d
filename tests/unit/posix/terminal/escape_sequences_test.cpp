// What the terminal sends: one table of the sequences after an Esc, and the
// bytes of pastes and characters.
#include "terminal/session/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using posix_dialog::terminal::Key;
using posix_dialog::terminal::Sequence;

TEST(EscapeSequencesTest, Table) {
  struct {
    const char* after;  // what followed the Esc
    Sequence sequence;
    Key key;  // for kKey
  } cases[] = {
      {"", Sequence::kIncomplete, Key::kText},  // a lone Esc, until the wait ends
      {"\x1b", Sequence::kIncomplete, Key::kText},
      // Alt with a letter, Alt-Backspace.
      {"o", Sequence::kIgnored, Key::kText},
      {"N", Sequence::kIgnored, Key::kText},
      {"\x7f", Sequence::kKey, Key::kDeleteWord},
      {"\x08", Sequence::kKey, Key::kDeleteWord},
      // Home and End as different terminals send them.
      {"[H", Sequence::kKey, Key::kHome},
      {"[F", Sequence::kKey, Key::kEnd},
      {"OH", Sequence::kKey, Key::kHome},
      {"OF", Sequence::kKey, Key::kEnd},
      {"[1~", Sequence::kKey, Key::kHome},
      {"[4~", Sequence::kKey, Key::kEnd},
      {"[7~", Sequence::kKey, Key::kHome},
      {"[8~", Sequence::kKey, Key::kEnd},
      {"[4;5~", Sequence::kKey, Key::kEnd},  // Ctrl-End
      {"[1;5A", Sequence::kKey, Key::kUp},   // Ctrl-Up
      {"[3~", Sequence::kKey, Key::kDelete},
      {"OM", Sequence::kKey, Key::kEnter},  // keypad Enter
      // Unknown function keys, read whole and dropped.
      {"[25~", Sequence::kIgnored, Key::kText},
      {"[57427u", Sequence::kIgnored, Key::kText},
      {"[2;3Z", Sequence::kIgnored, Key::kText},
      {"OP", Sequence::kIgnored, Key::kText},
      {"[", Sequence::kIncomplete, Key::kText},
      {"[1;", Sequence::kIncomplete, Key::kText},
      {"[1\x01", Sequence::kIgnored, Key::kText},      // malformed
      {"[1\xc3\xa9", Sequence::kIgnored, Key::kText},  // malformed by a character
      {"\xc3\xa9", Sequence::kIgnored, Key::kText},    // Alt with a character
      {"[1\x1b", Sequence::kIgnored, Key::kText},      // an Esc ends a CSI
      // Bracketed paste opens; string controls are read to their end.
      {"[200~", Sequence::kPasteStart, Key::kText},
      {"]2;title", Sequence::kIncomplete, Key::kText},
      {"]2;title\a", Sequence::kIgnored, Key::kText},
      {"]2;title\x1b", Sequence::kIncomplete, Key::kText},  // an Esc in a string: ST?
      {"]2;title\x1b\\", Sequence::kIgnored, Key::kText},
      {"P1$r0m\x1b\\", Sequence::kIgnored, Key::kText},
      // Esc Esc [ A: Alt-Up on rxvt.
      {"\x1b[", Sequence::kIncomplete, Key::kText},
      {"\x1b[A", Sequence::kKey, Key::kParent},
      {"\x1b[B", Sequence::kIgnored, Key::kText},
      {"[1;3A", Sequence::kKey, Key::kParent},  // Alt-Up as xterm sends it
  };
  for (const auto& c : cases) {
    Key key = Key::kText;
    const Sequence got = posix_dialog::terminal::DecodeAfterEscape(c.after, &key);
    EXPECT_EQ(got, c.sequence) << c.after;
    if (got == Sequence::kKey) {
      EXPECT_EQ(key, c.key) << c.after;
    }
  }
}

// A paste fed byte by byte: where it ends (the bytes taken), and its text.
TEST(EscapeSequencesTest, PastesEndAtTheirMarkerOnly) {
  const std::string end = "\x1b[201~";
  struct {
    const char* what;
    std::string bytes;
    std::size_t taken;  // npos: the end never came
    std::string text;
  } cases[] = {
      {"control characters are dropped, C1 in UTF-8 too; line breaks stay",
       "a\nb\r\tc\x7f\xc2\x9b"
       "d\xc3\xa9" +
           end,
       18, "a\nb\rcd\xc3\xa9"},
      {"what follows the marker is no paste", "a.wav" + end + "\r", 11, "a.wav"},
      {"an invalid byte is kept and ends nothing", "\xff/tmp/\xc3(\xa9x\r\x15/a.wav\r" + end, 25,
       "\xff/tmp/\xc3(\xa9x\r/a.wav\r"},
      {"a stray Esc hides no marker", "\x1b" + end, 7, ""},
      {"nor do several, or a marker's start", "a\x1b\x1b[20\x1b[2x" + end, 16, "a[20[2x"},
      {"a nested start is text", "\x1b[200~b" + end, 13, "[200~b"},
      {"no-break space is text, a lone C2 too", "\xc2\xa0\xc2" + end, 9, "\xc2\xa0\xc2"},
      {"cut off: held bytes are text", "ab\x1b[20", std::string::npos, "ab[20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    posix_dialog::terminal::PasteCollector paste(100);
    std::size_t taken = std::string::npos;
    for (std::size_t i = 0; i < c.bytes.size() && taken == std::string::npos; ++i) {
      if (paste.Add(static_cast<unsigned char>(c.bytes[i]))) taken = i + 1;
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(paste.Text(), c.text);
    EXPECT_FALSE(paste.overflowed());
  }
}

TEST(EscapeSequencesTest, APasteKeepsItsFirstBytesAndStillFindsItsEnd) {
  posix_dialog::terminal::PasteCollector paste(4);
  bool ended = false;
  for (char c : std::string("abcdef\x1b[201~")) ended = paste.Add(static_cast<unsigned char>(c));
  EXPECT_TRUE(ended);
  EXPECT_EQ(paste.Text(), "abcd");
  EXPECT_TRUE(paste.overflowed());
}

TEST(EscapeSequencesTest, CharactersAsBytes) {
  using posix_dialog::terminal::IsControlCharacter;
  using posix_dialog::terminal::Utf8Length;
  EXPECT_EQ(Utf8Length('a'), 1u);
  EXPECT_EQ(Utf8Length(0xC3), 2u);
  EXPECT_EQ(Utf8Length(0xE6), 3u);
  EXPECT_EQ(Utf8Length(0xF0), 4u);
  // Bytes that start no character stand alone.
  for (unsigned char byte : {0x80, 0xA9, 0xC0, 0xC1, 0xF5, 0xFF}) EXPECT_EQ(Utf8Length(byte), 1u);
  for (const char* control : {"\x01", "\x1b", "\x7f", "\xc2\x80", "\xc2\x9f"})
    EXPECT_TRUE(IsControlCharacter(control)) << control;
  for (const char* text : {"a", "\xc2\xa0", "\xc2", "\x9b", "\xff", "\xc3\xa9", "\xc2\x41"})
    EXPECT_FALSE(IsControlCharacter(text)) << text;
}

}  // namespace
