// Names and reasons put into message patterns, in any order a language
// needs.
#include "core/support/words.h"

#include <gtest/gtest.h>

namespace {

TEST(WordsTest, FillsPlaceholdersInTurnOrByNumber) {
  const struct {
    const char* pattern;
    const char* filled;
  } cases[] = {
      {"Cannot open %s: %s", "Cannot open 'a.wav': Permission denied"},
      {"%2$s, then %1$s", "Permission denied, then 'a.wav'"},
      {"100%% of %s", "100% of 'a.wav'"},
      {"%s %s %s", "'a.wav' Permission denied "},  // no third value: dropped
      {"50% done, %d left", "50% done, %d left"},  // not ours: as written
      {"ends in %", "ends in %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posix_dialog::Fill(c.pattern, {"'a.wav'", "Permission denied"}), c.filled)
        << c.pattern;
  }
}

}  // namespace
