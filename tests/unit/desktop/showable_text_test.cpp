// What the desktop window's labels get of a name from disk: nothing that
// could hide, reorder or mark up what is shown.
#include "desktop/showable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kEscape[] = "<span background=\"#404040\" foreground=\"#ffffff\">";

std::string Escaped(const std::string& shown) { return kEscape + shown + "</span>"; }

// For a label, markup; for a field or a tooltip, the same escapes as plain
// text, where markup characters are text already.
TEST(ShowableTextTest, EscapesTable) {
  struct {
    const char* what;
    std::string bytes;
    std::string markup;
    std::string text;
  } cases[] = {
      {"plain", "take 2.wav", "take 2.wav", "take 2.wav"},
      {"UTF-8 kept", "caf\xC3\xA9 \xE6\x97\xA5.wav", "caf\xC3\xA9 \xE6\x97\xA5.wav",
       "caf\xC3\xA9 \xE6\x97\xA5.wav"},
      {"a backslash is itself", "back\\slash.wav", "back\\slash.wav", "back\\slash.wav"},
      {"markup characters are text", "<b>&x", "&lt;b&gt;&amp;x", "<b>&x"},
      {"an invalid byte", "a\xFF.wav", "a" + Escaped("\\xFF") + ".wav", "a\\xFF.wav"},
      {"a lone lead byte at the end", "a\xC3", "a" + Escaped("\\xC3"), "a\\xC3"},
      {"a line feed", "a\nb", "a" + Escaped("\\x0A") + "b", "a\\x0Ab"},
      {"an escape sequence", "\x1B[31mred", Escaped("\\x1B") + "[31mred", "\\x1B[31mred"},
      {"a right-to-left override",
       "evil\xE2\x80\xAE"
       "vaw.wav",
       "evil" + Escaped("\\xE2\\x80\\xAE") + "vaw.wav", "evil\\xE2\\x80\\xAEvaw.wav"},
      {"a zero-width space",
       "a\xE2\x80\x8B"
       "b",
       "a" + Escaped("\\xE2\\x80\\x8B") + "b", "a\\xE2\\x80\\x8Bb"},
      {"C1 as UTF-8",
       "a\xC2\x9B"
       "b",
       "a" + Escaped("\\xC2\\x9B") + "b", "a\\xC2\\x9Bb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posix_dialog::desktop::ShowableMarkup(c.bytes, {}), c.markup) << c.what;
    EXPECT_EQ(posix_dialog::desktop::ShowableText(c.bytes), c.text) << c.what;
  }
}

// Twins: the same name composed and decomposed look apart when asked,
// and an escape takes the colours it is given.
TEST(ShowableTextTest, CombiningMarksShowWhenAskedInTheColoursGiven) {
  const posix_dialog::desktop::MarkColours dark{"#eeeeec", "#2d2d2d"};
  EXPECT_EQ(posix_dialog::desktop::ShowableMarkup("cafe\xCC\x81", dark, true),
            "cafe<span background=\"#eeeeec\" foreground=\"#2d2d2d\">\\xCC\\x81</span>");
  EXPECT_EQ(posix_dialog::desktop::ShowableMarkup("cafe\xCC\x81", dark, false), "cafe\xCC\x81");
  EXPECT_EQ(posix_dialog::desktop::ShowableMarkup("caf\xC3\xA9", dark, true), "caf\xC3\xA9");
}

// A byte and the text that spells its escape read the same but look apart.
TEST(ShowableTextTest, AnEscapedByteAndItsSpellingDiffer) {
  EXPECT_NE(posix_dialog::desktop::ShowableMarkup("\xFF", {}),
            posix_dialog::desktop::ShowableMarkup("\\xFF", {}));
}

}  // namespace
