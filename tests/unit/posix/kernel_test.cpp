// lstrcmpiA: case folded for ASCII letters only, sign as strcmp.
#include "kernel_api.h"

#include <gtest/gtest.h>

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(LstrcmpiTest, ComparesWithoutLetterCase) {
  struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {".lnk", ".LNK", 0},   {".Lnk", ".lnk", 0},  {"", "", 0},
      {"a", "b", -1},        {"B", "a", 1},        {".lnk", ".lnkx", -1},
      {".ln", ".lnk", -1},   {"\xC9", "\xE9", -1},  // not folded
      {"a[", "A{", -1},  // '[' (0x5B) sorts before '{' (0x7B): no folding of punctuation
      {nullptr, nullptr, 0}, {nullptr, "a", -1},   {"a", nullptr, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(lstrcmpiA(c.a, c.b)), c.sign)
        << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
  }
}

}  // namespace
