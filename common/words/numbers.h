// Numbers as the user's locale writes them: its decimal point, and its
// thousands separator where it has one (a comma where the locale says
// nothing, as the untranslated words are English).
#pragma once

#include <cstdint>
#include <string>

namespace common {

// `value` with `decimals` digits after the locale's decimal point; with
// `trim`, zeros at the end of the fraction (and a point left bare) dropped:
// 44.1, 48, 11.025.
std::string DecimalText(double value, int decimals, bool trim = false);

// `count` in groups of three: 12,345 (12.345 in German).
std::string CountText(std::uint64_t count);

}  // namespace common
