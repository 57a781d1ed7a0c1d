// Locale-aware numbers, without the C library's stream locale state.
#include "words/numbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace common {
namespace {

std::string DecimalPoint() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->decimal_point == nullptr ||
      *conventions->decimal_point == '\0') {
    return ".";
  }
  return conventions->decimal_point;
}

std::string ThousandsSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions == nullptr || conventions->thousands_sep == nullptr ||
      *conventions->thousands_sep == '\0') {
    return ",";
  }
  return conventions->thousands_sep;
}

}  // namespace

std::string DecimalText(double value, int decimals, bool trim) {
  // Printed in the C locale's way, then the point put as the locale has it:
  // the digits are the same everywhere, and the trimming stays simple.
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
  std::string text = buffer;
  std::size_t point = text.find_first_of(".,");
  if (point == std::string::npos) return text;
  if (trim) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.size() == point + 1) return text.substr(0, point);
  }
  return text.substr(0, point) + DecimalPoint() + text.substr(point + 1);
}

std::string CountText(std::uint64_t count) {
  std::string digits = std::to_string(count);
  const std::string separator = ThousandsSeparator();
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), separator);
  }
  return digits;
}

}  // namespace common
