// Names on screen: never a raw control byte, and always one way back.
#include "terminal/view/display_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using posix_dialog::terminal::DisplayText;
using posix_dialog::terminal::ShownText;

class DisplayTextTest : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a machine without this locale
  // reports a skip instead of false mismatches. TearDown still runs after it.
  void SetUp() override {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  // The locale outlives the fixture object, so it is put back for whatever test runs next in the
  // same process.
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

// The inverse of DisplayText, written independently of it: a special
// "\xNN" is a byte, every other character is itself.
std::string Unescape(const ShownText& shown) {
  // Works on uncut text only: the mark left by a cut is special too, yet it is no escape and
  // stands for no byte.
  std::string bytes;
  const std::wstring& text = shown.text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (shown.special[i]) {
      // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
      // function returns a string. The escape occupies i to i + 3, hence the bound.
      EXPECT_TRUE(i + 3 < text.size() && text[i] == L'\\' && text[i + 1] == L'x');
      // The range ends before i + 4, so it holds just the two hex digits: for \x1b it is "1b",
      // which base 16 turns into 27.
      bytes += static_cast<char>(
          std::stoi(std::string(text.begin() + i + 2, text.begin() + i + 4), nullptr, 16));
      // Three here and one from the loop step over the four characters of the escape.
      i += 3;
    } else {
      char buffer[8];
      // A fresh state for each character, so that none depends on the one before it.
      std::mbstate_t state{};
      bytes.append(buffer, std::wcrtomb(buffer, text[i], &state));
    }
  }
  return bytes;
}

// Shown text as a string with its special runs in brackets: what the
// screen shows, reverse video as {}.
std::wstring Render(const ShownText& shown) {
  std::wstring out;
  for (std::size_t i = 0; i < shown.text.size(); ++i) {
    // A brace opens only where the character before is plain, so neighbouring escapes, or an
    // escape and a cut mark, share one pair: bytes ff c3 give {\xff\xc3}. The closing test below
    // mirrors this at the other end.
    if (shown.special[i] && (i == 0 || !shown.special[i - 1])) out += L'{';
    out += shown.text[i];
    if (shown.special[i] && (i + 1 == shown.text.size() || !shown.special[i + 1])) out += L'}';
  }
  return out;
}

ShownText Shown(const std::string& bytes) { return DisplayText(bytes); }

TEST_F(DisplayTextTest, EscapesWhatIsNotPrintable) {
  // Some literals are split in two because a hex escape in C++ swallows every hex digit after it:
  // "\x9B" followed directly by "1m" would read as \x9B1. Keep the split when the next character
  // is a digit or a letter from a to f.
  struct {
    std::string bytes;
    std::wstring shown;
  } cases[] = {
      {"chord.wav", L"chord.wav"},
      {"esc\x1b[31mred", L"esc{\\x1b}[31mred"},
      {"a\nb\rc\x7f", L"a{\\x0a}b{\\x0d}c{\\x7f}"},
      {"caf\xC3\xA9", L"caf\u00e9"},
      {"\xC2\x9B"
       "1m",
       L"{\\xc2\\x9b}1m"},  // C1 CSI
      {"bad\xFF\xC3", L"bad{\\xff\\xc3}"},
      // A backslash is itself, and text that spells an escape is plain.
      {"back\\slash", L"back\\slash"},
      {"a\\x1b", L"a\\x1b"},
      {"\xCC\x81x", L"{\\xcc\\x81}x"},  // a combining mark with nothing under it
      // Format characters: a right-to-left override that would show
      // "x\u202Egnp.wav" as "xvaw.png", a zero-width space, a BOM, a tag.
      {"x\xE2\x80\xAEgnp.wav", L"x{\\xe2\\x80\\xae}gnp.wav"},
      {"a\xE2\x80\x8Bzero.wav", L"a{\\xe2\\x80\\x8b}zero.wav"},
      {"\xEF\xBB\xBF"
       "bom",
       L"{\\xef\\xbb\\xbf}bom"},
      {"t\xF3\xA0\x80\x81", L"t{\\xf3\\xa0\\x80\\x81}"},
      {"soft\xC2\xADhyphen", L"soft{\\xc2\\xad}hyphen"},
  };
  // Comparing renderings checks the characters and their special flags at once.
  for (const auto& c : cases) EXPECT_EQ(Render(Shown(c.bytes)), c.shown);
}

TEST_F(DisplayTextTest, RandomBytesNeverShowAControlAndRoundTrip) {
  // A fixed seed gives the same names on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 23, so the empty name is tried as well.
    std::string bytes(random() % 24, '\0');
    // Values run from 1 to 255; a zero byte is never produced.
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
    const ShownText shown = DisplayText(bytes);
    // Must come before Unescape, which indexes special by positions in text.
    ASSERT_EQ(shown.special.size(), shown.text.size());
    for (wchar_t wc : shown.text)
      ASSERT_TRUE(wc >= 0x20 && wc != 0x7F && !(wc >= 0x80 && wc < 0xA0));
    ASSERT_EQ(Unescape(shown), bytes);
  }
}

// A byte and the four characters that spell its escape look alike only
// without the attribute: with it, every byte string looks different.
TEST_F(DisplayTextTest, DifferentNamesNeverLookAlike) {
  // The first and third pairs set a raw byte against its spelled-out escape, {\x1b} against \x1b.
  // The second puts an extra backslash before each, and the last row also checks that one
  // backslash differs from two. No name contains a brace, so braces in a rendering come from
  // special runs alone.
  const std::string names[] = {"\x1b", "\\x1b",  "\\\\x1b", "\\\x1b",
                               "a\\b", "a\\\\b", "a\xff",   "a\\xff"};
  // insert reports false for a value already present, so one set compares every name with all
  // those before it.
  std::set<std::wstring> seen;
  for (const std::string& name : names)
    EXPECT_TRUE(seen.insert(Render(Shown(name))).second) << name;
}

TEST_F(DisplayTextTest, FitsWideCharactersByColumns) {
  // Two columns for each of the first two characters and four for ".wav" make 8. In 3 columns the
  // second wide character would need a fourth, so one column stays unused.
  const std::wstring text = L"\u65e5\u672c.wav";  // two double-width characters
  EXPECT_EQ(posix_dialog::terminal::DisplayWidth(text), 8);
  EXPECT_EQ(posix_dialog::terminal::FitToWidth(text, 3), L"\u65e5");
  EXPECT_EQ(posix_dialog::terminal::FitToWidth(text, 0), L"");
}

// Every cut falls between whole characters and whole escapes, and says so
// with its mark (shown here as {\u2026}).
TEST_F(DisplayTextTest, CutsKeepWholeEscapesAndShowTheCut) {
  using posix_dialog::terminal::ElideMiddle;
  using posix_dialog::terminal::ElideStart;
  using posix_dialog::terminal::FitMessage;
  using posix_dialog::terminal::FitToWidth;
  using posix_dialog::terminal::KeepEnd;
  // The two names differ only in their last word, so a cut that kept just the start would show
  // them alike.
  const std::string violin = "Orchestra rehearsal 2026-12-01 tutti violin.wav";
  const std::string cello = "Orchestra rehearsal 2026-12-01 tutti cello.wav";
  // Traced: "abcdefgh" in 6 leaves 5 beside the mark, 2 in front and 3 at the end. With two
  // escapes in 10 columns, the end can use only 2 of its 5, as an escape needs 4 more; the front
  // then has room for "ab" and one escape, 9 in all. For the name quoted before dots, 30 less 13
  // for the words and quotes leaves 17: 8, the mark, 8.
  const struct {
    const char* what;
    // The pointer type also selects the overload of FitToWidth that takes a ShownText, as the
    // function accepts a plain wide string too.
    ShownText (*cut)(const ShownText&, int);
    std::string bytes;
    int columns;
    std::wstring shown;
  } cases[] = {
      {"a name that fits is whole", ElideMiddle, "kick.wav", 8, L"kick.wav"},
      {"a long name keeps its end", ElideMiddle, violin, 30,
       L"Orchestra rehe{\u2026}utti violin.wav"},
      {"so two names differing at the end stay apart", ElideMiddle, cello, 30,
       L"Orchestra rehe{\u2026}tutti cello.wav"},
      {"the end gets the odd column", ElideMiddle, "abcdefgh", 6, L"ab{\u2026}fgh"},
      {"one column: only the mark", ElideMiddle, "abcdefgh", 1, L"{\u2026}"},
      {"no column: nothing", ElideMiddle, "abcdefgh", 0, L""},
      {"an escape goes whole or not at all", ElideMiddle,
       "ab\x1b\x1b"
       "cd",
       10, L"ab{\\x1b\u2026}cd"},
      {"wide characters count two", ElideMiddle, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.wav", 7,
       L"\u65e5{\u2026}wav"},
      {"a path keeps its last folder", ElideStart, "/home/someone/samples/drums", 12,
       L"{\u2026}mples/drums"},
      {"a prefix stops before an escape it cannot hold", FitToWidth,
       "ab\x01"
       "cd",
       4, L"ab"},
      {"an end starts after an escape it cannot hold", KeepEnd,
       "ab\x01"
       "cd",
       5, L"cd"},
      {"an end holds whole escapes", KeepEnd,
       "ab\x01"
       "cd",
       6, L"{\\x01}cd"},
      {"an end drops a combining mark cut from its letter", KeepEnd, "xe\xCC\x81z", 1, L"z"},
      {"a message that fits is whole", FitMessage, "File does not exist: 'a.wav'", 28,
       L"File does not exist: 'a.wav'"},
      {"a message keeps its words and cuts the name it quotes", FitMessage,
       "The path is not valid: it holds a control character: '/tmp/media/nl\ndir/a.wav'", 70,
       L"The path is not valid: it holds a control character: '/tmp/me{\u2026}r/a.wav'"},
      {"a quote in the name is the name's", FitMessage, "Not accepted: 'it's a long take.wav'", 30,
       L"Not accepted: 'it's a{\u2026}ake.wav'"},
      {"too little room for the name: the start and the mark", FitMessage,
       "This name was not accepted: 'x.lnk'", 20, L"This name was not a{\u2026}"},
      {"a message quoting nothing: the start and the mark", FitMessage,
       "2 names (Tab: each in turn):  take2.wav  take10.wav", 40,
       L"2 names (Tab: each in turn):  take2.wav{\u2026}"},
      {"apostrophes in a list of names quote nothing", FitMessage,
       "3 names (Tab: each in turn):  it's.wav  middle.wav  rock'n'roll.wav", 50,
       L"3 names (Tab: each in turn):  it's.wav  middle.wa{\u2026}"},
      {"a name quoted before dots", FitMessage, "Reading 'recordings of the first week/'...", 30,
       L"Reading 'recordin{\u2026}st week/'..."},
      {"a name quoted after a wide colon, as Chinese puts it", FitMessage,
       "\xE6\x96\x87\xE4\xBB\xB6\xE4\xB8\x8D\xE5\xAD\x98\xE5\x9C\xA8\xEF\xBC\x9A'" + violin + "'",
       40, L"\u6587\u4ef6\u4e0d\u5b58\u5728\uff1a'Orchestra re{\u2026}ti violin.wav'"},
      {"wide characters in the quoted name count two", FitMessage,
       "File does not exist: '\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\x97\xA5.wav'", 32,
       L"File does not exist: '\u65e5\u672c{\u2026}.wav'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Escaping comes before cutting, so widths count the four columns an escape takes on screen,
    // not its single byte.
    const ShownText cut = c.cut(Shown(c.bytes), c.columns);
    EXPECT_EQ(Render(cut), c.shown);
    // At most, not exactly: a wide character or an escape that does not fit leaves columns empty,
    // as when KeepEnd is given 5 and fills 2.
    EXPECT_LE(posix_dialog::terminal::DisplayWidth(cut), c.columns);
  }
}

// The mark needs a space and a column of its own: "8 kHz  mono" is 11 wide, so it survives at 13
// but not at 12. At 4 not even the first part fits with its mark, and the cut falls inside it.
TEST_F(DisplayTextTest, FitsWholePartsOrMarksTheCut) {
  const std::wstring adpcm = L"8 kHz  mono  format 0x0002";
  const std::wstring truncated = L"44.1 kHz  stereo  float 32-bit  (truncated)";
  const struct {
    const std::wstring* text;
    int columns;
    std::wstring shown;
  } cases[] = {
      {&adpcm, 26, adpcm},
      {&adpcm, 25, L"8 kHz  mono {\u2026}"},
      {&adpcm, 13, L"8 kHz  mono {\u2026}"},
      {&adpcm, 12, L"8 kHz {\u2026}"},
      {&adpcm, 4, L"8 k{\u2026}"},
      {&truncated, 42, L"44.1 kHz  stereo  float 32-bit {\u2026}"},
      {&truncated, 20, L"44.1 kHz  stereo {\u2026}"},
  };
  for (const auto& c : cases) {
    // The separator is two spaces, so the single space within "8 kHz" or "float 32-bit" does not
    // divide a part.
    const ShownText fitted = posix_dialog::terminal::FitWholeParts(*c.text, L"  ", c.columns);
    EXPECT_EQ(Render(fitted), c.shown) << c.columns;
    EXPECT_LE(posix_dialog::terminal::DisplayWidth(fitted), c.columns);
  }
}

// Chinese and Japanese put no spaces between words: their lines break
// between characters, never at the spaces that indent a line, and never
// before a closing mark.
TEST_F(DisplayTextTest, WrapsTextWithoutSpaces) {
  using posix_dialog::terminal::WrapText;
  using Lines = std::vector<std::string>;
  // "  列表首尾；编辑时为名称首尾": a help text under its key, as a narrow list stacks it.
  EXPECT_EQ(WrapText("  \u5217\u8868\u9996\u5c3e\uff1b\u7f16\u8f91\u65f6\u4e3a\u540d\u79f0"
                     "\u9996\u5c3e",
                     26, 2),
            (Lines{"  \u5217\u8868\u9996\u5c3e\uff1b\u7f16\u8f91\u65f6\u4e3a\u540d\u79f0\u9996",
                   "  \u5c3e"}));
  // "あいう、えお" in six columns: "、" goes with the character before it.
  EXPECT_EQ(WrapText("\u3042\u3044\u3046\u3001\u3048\u304a", 6, 0),
            (Lines{"\u3042\u3044", "\u3046\u3001\u3048", "\u304a"}));
}

// Plain ASCII needs no UTF-8 locale, so this test does without the fixture and runs even where the
// others are skipped.
TEST(WrapTextTest, BreaksAtSpacesUnderAnIndent) {
  using posix_dialog::terminal::WrapText;
  using Lines = std::vector<std::string>;
  // The indent applies to continuation lines; the first line is left as given.
  EXPECT_EQ(WrapText("short", 10, 2), Lines{"short"});
  // The first line fills its 20 columns exactly, keeping the double space inside it, while the
  // space at the break is dropped. The parentheses around the list stop the macro from splitting
  // it at its commas.
  EXPECT_EQ(WrapText("Ctrl-T  show or hide dot entries", 20, 8),
            (Lines{"Ctrl-T  show or hide", "        dot entries"}));
  // A word longer than the line is broken inside: four characters first, then three after each
  // one-column indent.
  EXPECT_EQ(WrapText("abcdefghij", 4, 1), (Lines{"abcd", " efg", " hij"}));
  // Empty text gives no lines at all, not one empty line.
  EXPECT_EQ(WrapText("", 10, 0), Lines{});
}

}  // namespace
