// Natural, case-insensitive name order.
#include "core/folders/natural_order.h"

#include <cstddef>

#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares the digit runs starting at a[i] and b[j] by value without
// converting (runs may be longer than any integer); advances both indexes.
int CompareNumbers(const std::string& a, std::size_t& i, const std::string& b, std::size_t& j) {
  while (i < a.size() && a[i] == '0') ++i;
  while (j < b.size() && b[j] == '0') ++j;
  std::size_t start_a = i, start_b = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  const std::size_t len_a = i - start_a, len_b = j - start_b;
  if (len_a != len_b) return len_a < len_b ? -1 : 1;
  for (std::size_t k = 0; k < len_a; ++k) {
    if (a[start_a + k] != b[start_b + k]) return a[start_a + k] < b[start_b + k] ? -1 : 1;
  }
  return 0;
}

}  // namespace

bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const int order = CompareNumbers(a, i, b, j);
      if (order != 0) return order < 0;
      continue;
    }
    const unsigned char x = AsciiLower(a[i]), y = AsciiLower(b[j]);
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  if ((i < a.size()) != (j < b.size())) return j < b.size();
  return a < b;
}

NaturalKey NaturalKeyOf(const std::string& name) {
  unsigned char bytes[16] = {};
  std::size_t out = 0;
  const auto put = [&](unsigned char byte) {
    if (out < sizeof(bytes)) bytes[out++] = byte;
  };
  for (std::size_t i = 0; i < name.size() && out < sizeof(bytes);) {
    if (!IsDigit(name[i])) {
      put(AsciiLower(name[i++]));
      continue;
    }
    std::size_t first = i;
    while (first < name.size() && name[first] == '0') ++first;
    std::size_t end = first;
    while (end < name.size() && IsDigit(name[end])) ++end;
    const std::size_t length = end - first;
    // Its length stands for the run where NaturalLess compares a digit with
    // another character: both are among '0'..'9'. A run too long for one
    // digit of length ends the key: what follows is for NaturalLess.
    if (length >= 9) {
      put('9');
      break;
    }
    put(static_cast<unsigned char>('0' + length));
    for (std::size_t k = first; k < end; ++k) put(static_cast<unsigned char>(name[k]));
    i = end;
  }
  NaturalKey key;
  for (std::size_t k = 0; k < 8; ++k) key.high = key.high << 8 | bytes[k];
  for (std::size_t k = 8; k < 16; ++k) key.low = key.low << 8 | bytes[k];
  return key;
}

}  // namespace posix_dialog
