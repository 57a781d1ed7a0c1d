// Natural order of names.
#include "core/folders/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

// The keys a huge folder is sorted by never contradict the order: names
// whose keys differ sort as their keys do. Names made of the pieces that
// make it hard (digit runs of every length, leading zeros, case, dots,
// bytes past ASCII, control bytes), every pair.
TEST(NaturalOrderTest, KeysAgreeWithTheOrder) {
  const std::vector<std::string> pieces = {
      "a",          "A", "b", "z", "take", "Take",     "0",         "00",
      "007",        "1", "2", "9", "10",   "12345678", "123456789", "999999999",
      "1234567890", ".", "-", " ", "_",    "\x01",     "\xc3\xa9",  "\xff"};
  std::vector<std::string> names = {""};
  std::mt19937 random(5);
  for (int i = 0; i < 1500; ++i) {
    std::string name;
    const int parts = 1 + static_cast<int>(random() % 6);
    for (int p = 0; p < parts; ++p) name += pieces[random() % pieces.size()];
    names.push_back(name);
  }
  for (const std::string& x : names) {
    const posix_dialog::NaturalKey kx = posix_dialog::NaturalKeyOf(x);
    for (const std::string& y : names) {
      const posix_dialog::NaturalKey ky = posix_dialog::NaturalKeyOf(y);
      if (kx == ky) continue;
      ASSERT_EQ(kx < ky, posix_dialog::NaturalLess(x, y)) << "'" << x << "' / '" << y << "'";
    }
  }
}

}  // namespace
