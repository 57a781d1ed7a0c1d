// What follows an Esc: one table of the sequences terminals send.
#include "terminal/session/escape_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using posix_dialog::terminal::Key;
using posix_dialog::terminal::Sequence;

TEST(EscapeSequencesTest, Table) {
  struct {
    const wchar_t* after;  // what followed the Esc
    Sequence sequence;
    Key key;  // for kKey
  } cases[] = {
      {L"", Sequence::kIncomplete, Key::kText},  // a lone Esc, until the wait ends
      {L"\x1b", Sequence::kIncomplete, Key::kText},
      // Alt with a letter, Alt-Backspace.
      {L"o", Sequence::kIgnored, Key::kText},
      {L"N", Sequence::kIgnored, Key::kText},
      {L"\x7f", Sequence::kKey, Key::kDeleteWord},
      {L"\x08", Sequence::kKey, Key::kDeleteWord},
      // Home and End as different terminals send them.
      {L"[H", Sequence::kKey, Key::kHome},
      {L"[F", Sequence::kKey, Key::kEnd},
      {L"OH", Sequence::kKey, Key::kHome},
      {L"OF", Sequence::kKey, Key::kEnd},
      {L"[1~", Sequence::kKey, Key::kHome},
      {L"[4~", Sequence::kKey, Key::kEnd},
      {L"[7~", Sequence::kKey, Key::kHome},
      {L"[8~", Sequence::kKey, Key::kEnd},
      {L"[4;5~", Sequence::kKey, Key::kEnd},  // Ctrl-End
      {L"[1;5A", Sequence::kKey, Key::kUp},   // Ctrl-Up
      {L"[3~", Sequence::kKey, Key::kDelete},
      {L"OM", Sequence::kKey, Key::kEnter},  // keypad Enter
      // Unknown function keys, read whole and dropped.
      {L"[25~", Sequence::kIgnored, Key::kText},
      {L"[57427u", Sequence::kIgnored, Key::kText},
      {L"[2;3Z", Sequence::kIgnored, Key::kText},
      {L"OP", Sequence::kIgnored, Key::kText},
      {L"[", Sequence::kIncomplete, Key::kText},
      {L"[1;", Sequence::kIncomplete, Key::kText},
      {L"[1\x01", Sequence::kIgnored, Key::kText},  // malformed
      // Bracketed paste opens; string controls are read to their end.
      {L"[200~", Sequence::kPasteStart, Key::kText},
      {L"]2;title", Sequence::kIncomplete, Key::kText},
      {L"]2;title\a", Sequence::kIgnored, Key::kText},
      {L"]2;title\x1b\\", Sequence::kIgnored, Key::kText},
      {L"P1$r0m\x1b\\", Sequence::kIgnored, Key::kText},
      // Esc Esc [ A: Alt-Up on rxvt.
      {L"\x1b[", Sequence::kIncomplete, Key::kText},
      {L"\x1b[A", Sequence::kKey, Key::kParent},
      {L"\x1b[B", Sequence::kIgnored, Key::kText},
      {L"[1;3A", Sequence::kKey, Key::kParent},  // Alt-Up as xterm sends it
  };
  for (const auto& c : cases) {
    Key key = Key::kText;
    const Sequence got = posix_dialog::terminal::DecodeAfterEscape(c.after, &key);
    const std::wstring shown(c.after);
    EXPECT_EQ(got, c.sequence) << std::string(shown.begin(), shown.end());
    if (got == Sequence::kKey) {
      EXPECT_EQ(key, c.key) << std::string(shown.begin(), shown.end());
    }
  }
}

TEST(EscapeSequencesTest, PastedControlCharactersAreDropped) {
  std::wstring text;
  for (wchar_t wc : std::wstring(L"a\nb\r\tc\x7f\x9b"
                                 L"d\u00e9")) {
    posix_dialog::terminal::AppendPasted(wc, &text);
  }
  EXPECT_EQ(text, L"abcd\u00e9");
}

}  // namespace
