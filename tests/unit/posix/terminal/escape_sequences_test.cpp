// What the terminal sends: one table of the sequences after an Esc, the same
// sequences as a slow link delivers them (in parts, late), and the bytes of
// pastes and characters.
#include "terminal/session/escape_sequences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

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

// Feeds an EscapeReader as the session does: bytes as they arrive, and the
// reader's wait run out whenever the next bytes come later than its
// deadline, and at the end. Says what came, one word an event: a key's
// name, "paste", "dropped", or a byte typed as text.
std::string Read(const std::vector<std::pair<int, std::string>>& arrivals) {
  using posix_dialog::terminal::EscapeReader;
  const EscapeReader::Clock::time_point start;
  EscapeReader reader;
  std::string said;
  const auto say = [&said](const std::string& word) { said += (said.empty() ? "" : " ") + word; };
  const auto name = [](Key key) {
    switch (key) {
      case Key::kEscape: return "Esc";
      case Key::kDown: return "Down";
      case Key::kParent: return "Parent";
      default: return "other";
    }
  };
  const auto expire = [&] {
    Key key = Key::kText;
    say(reader.Expire(&key) ? name(key) : "dropped");
  };
  for (const auto& [at_ms, bytes] : arrivals) {
    const EscapeReader::Clock::time_point now = start + std::chrono::milliseconds(at_ms);
    if (reader.reading() && now >= reader.deadline()) expire();
    for (const char byte : bytes) {
      if (!reader.reading()) {
        if (byte == '\x1b') {
          reader.Start(now);
        } else {
          say(std::string("text ") + byte);
        }
        continue;
      }
      Key key = Key::kText;
      switch (reader.Add(std::string(1, byte), now, &key)) {
        case Sequence::kIncomplete: break;
        case Sequence::kKey: say(name(key)); break;
        case Sequence::kPasteStart: say("paste"); break;
        case Sequence::kIgnored: say("dropped"); break;
      }
    }
  }
  if (reader.reading()) expire();
  return said;
}

// A slow link (ssh over a bad network) splits sequences anywhere. Times in
// ms from the first byte.
TEST(EscapeSequencesTest, SplitSequencesAreCompleted) {
  struct {
    const char* what;
    std::vector<std::pair<int, std::string>> arrivals;
    const char* said;
  } cases[] = {
      {"a lone Esc", {{0, "\x1b"}}, "Esc"},
      {"Esc pressed twice", {{0, "\x1b\x1b"}}, "Esc"},
      {"an arrow's rest 100 ms after its Esc", {{0, "\x1b"}, {100, "[B"}}, "Down"},
      {"an arrow's rest 60 ms after its Esc", {{0, "\x1b"}, {60, "OB"}}, "Down"},
      {"a paste's start split after [2", {{0, "\x1b[2"}, {80, "00~"}}, "paste"},
      {"a begun sequence's rest, late", {{0, "\x1b["}, {200, "1;"}, {900, "3A"}}, "Parent"},
      {"rxvt's Alt-Up split after its Escs", {{0, "\x1b\x1b"}, {100, "[A"}}, "Parent"},
      // Whatever comes after a lone Esc's wait is no part of it.
      {"text long after an Esc", {{0, "\x1b"}, {400, "[B"}}, "Esc text [ text B"},
      // A begun sequence that never ends is dropped, never typed.
      {"a sequence cut off for good", {{0, "\x1b[1"}, {5000, "A"}}, "dropped text A"},
      {"an Esc cuts a sequence off", {{0, "\x1b[1"}, {100, "\x1b"}}, "Esc"},
      {"and starts the next", {{0, "\x1b[1"}, {100, "\x1b[200~"}}, "paste"},
      {"Alt with a letter", {{0, "\x1bo"}, {50, "k"}}, "dropped text k"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.arrivals), c.said) << c.what;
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
