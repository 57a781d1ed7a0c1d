// Orders names as people read them: runs of digits by value, letters
// without regard to case.
#pragma once

#include <cstdint>
#include <string>

namespace posix_dialog {

// True when `a` sorts before `b`: "take2" < "Take3" < "take10". Names equal
// but for case or leading zeros fall back to byte order, so the order is total.
bool NaturalLess(const std::string& a, const std::string& b);

// The beginning of a name's place in natural order as two numbers, for
// sorting a huge folder without touching the names themselves: letters
// lowered, each run of digits as its length (leading zeros aside) then its
// digits; a run of nine digits or more ends it. Names whose keys differ
// sort as their keys do; names whose keys are equal are left to
// NaturalLess.
struct NaturalKey {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  bool operator==(const NaturalKey& other) const { return high == other.high && low == other.low; }
  bool operator<(const NaturalKey& other) const {
    return high != other.high ? high < other.high : low < other.low;
  }
};
NaturalKey NaturalKeyOf(const std::string& name);

}  // namespace posix_dialog
