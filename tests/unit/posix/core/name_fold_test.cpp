// Folding names for comparison: case and Unicode normalization aside,
// bytes that are not UTF-8 kept.
#include "core/names/name_fold.h"

#include <gtest/gtest.h>

namespace {

TEST(NameFoldTest, SpellingsOfOneNameFoldAlike) {
  const struct {
    const char* a;
    const char* b;
    bool alike;
  } cases[] = {
      {"Chord.WAV", "chord.wav", true},
      {"caf\xc3\xa9", "cafe\xcc\x81", true},  // composed and decomposed
      {"CAF\xc3\x89", "cafe\xcc\x81", true},  // and letter case on top
      {"stra\xc3\x9f"
       "e",
       "STRASSE", true},  // full case folding
      {"chord.wav", "chord.wave", false},
      {"caf\xc3\xa9", "cafe", false},
      {"\xff"
       "A",
       "\xff"
       "a",
       true},  // not UTF-8: ASCII letters still fold
      {"\xff"
       "\xc3\xa9",
       "\xff"
       "\xc3\x89",
       false},  // ...and nothing else does
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posix_dialog::FoldName(c.a) == posix_dialog::FoldName(c.b), c.alike)
        << c.a << " / " << c.b;
  }
}

TEST(NameFoldTest, ComposedNames) {
  EXPECT_EQ(posix_dialog::ComposedName("cafe\xcc\x81"), "caf\xc3\xa9");
  EXPECT_EQ(posix_dialog::ComposedName("caf\xc3\xa9"), "caf\xc3\xa9");
  EXPECT_EQ(posix_dialog::ComposedName("e\xcc\x81\xff"), "e\xcc\x81\xff");  // not UTF-8: as it is
}

}  // namespace
