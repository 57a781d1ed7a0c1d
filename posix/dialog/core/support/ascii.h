// ASCII letter case, the same in every locale: names on POSIX are bytes, and
// the list, type-ahead and file types must agree on what matches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace posix_dialog {

// `c` with A-Z as a-z; every other byte as it is.
inline unsigned char AsciiLower(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// True when every byte of `text` is ASCII.
inline bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// True when `text` starts with `prefix`, ASCII letter case aside.
inline bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// Byte order with ASCII letter case folded: the names that start with a
// given text, as StartsWithIgnoringCase sees it, follow one another.
inline bool FoldedLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiLower(x) < AsciiLower(y); });
}

}  // namespace posix_dialog
