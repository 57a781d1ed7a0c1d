// Filling message patterns.
#include "core/support/words.h"

#include <cctype>
#include <vector>

namespace posix_dialog {

// Scans the pattern once, left to right, copying plain text and splicing values in; an inserted
// value is never scanned again, so a percent sign inside a file name stays as it is.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> values) {
  const std::vector<std::string> given(values);
  std::string text;
  std::size_t next = 0;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] != '%' || at + 1 == pattern.size()) {
      text += pattern[at];
      continue;
    }
    if (pattern[at + 1] == '%') {
      text += '%';
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    std::size_t number = 0;
    while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end]))) {
      number = number * 10 + static_cast<std::size_t>(pattern[end] - '0');
      ++end;
    }
    std::size_t index;
    // Number 0 is refused, as `number - 1` would wrap round: "%0$s" stays as written.
    if (number > 0 && end + 1 < pattern.size() && pattern[end] == '$' && pattern[end + 1] == 's') {
      index = number - 1;
      end += 2;
    } else if (end == at + 1 && pattern[end] == 's') {
      // Only plain placeholders move `next`: "%2$s %s" with a and b gives "b a".
      index = next++;
      end += 1;
    } else {
      text += pattern[at];  // not a placeholder: a percent sign as written
      continue;
    }
    if (index < given.size()) text += given[index];
    at = end - 1;
  }
  return text;
}

}  // namespace posix_dialog
