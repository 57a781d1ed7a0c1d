// When the dialog draws in colour, and when its waveform may use blocks.
#include "terminal/view/palette.h"

#include <gtest/gtest.h>

namespace {

TEST(PaletteTest, ColourUnlessTheTerminalOrThePersonSaysNo) {
  using posix_dialog::terminal::WantColour;
  EXPECT_TRUE(WantColour(nullptr, 8));
  EXPECT_TRUE(WantColour(nullptr, 256));
  EXPECT_TRUE(WantColour("", 256));  // NO_COLOR set but empty asks for nothing
  EXPECT_FALSE(WantColour("1", 256));
  EXPECT_FALSE(WantColour(nullptr, 2));
  EXPECT_FALSE(WantColour(nullptr, 0));
}

TEST(PaletteTest, BlocksWhereTheFontHasThem) {
  using posix_dialog::terminal::CanDrawBlocks;
  EXPECT_TRUE(CanDrawBlocks(true, "xterm-256color"));
  EXPECT_TRUE(CanDrawBlocks(true, nullptr));
  EXPECT_FALSE(CanDrawBlocks(true, "linux"));  // the console's fonts lack U+2581-2587
  EXPECT_FALSE(CanDrawBlocks(true, "linux-16color"));
  EXPECT_FALSE(CanDrawBlocks(false, "xterm"));  // LANG=C
}

}  // namespace
