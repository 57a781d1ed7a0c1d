// Natural order of names.
#include "core/folders/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(NaturalOrderTest, SortsNumbersByValueAndIgnoresCase) {
  std::vector<std::string> names = {
      "take10", "Take3", "take2", "b", "A", "take02", "x99999999999999999999", "x100"};
  std::sort(names.begin(), names.end(), posix_dialog::NaturalLess);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "take02", "take2", "Take3", "take10", "x100",
                                             "x99999999999999999999"}));
}

TEST(NaturalOrderTest, IsAStrictOrder) {
  const std::vector<std::string> names = {"a", "A", "a1", "a01",   "a1b",
                                          "",  "1", "01", "a.wav", "a0"};
  for (const auto& x : names) {
    EXPECT_FALSE(posix_dialog::NaturalLess(x, x)) << x;
    for (const auto& y : names) {
      if (x == y) continue;
      EXPECT_NE(posix_dialog::NaturalLess(x, y), posix_dialog::NaturalLess(y, x))
          << x << " / " << y;
    }
  }
}

}  // namespace
