// File-type list parsing and case-insensitive pattern matching.
#include "core/names/file_types.h"

#include <fnmatch.h>

#include <cstring>

#include "core/support/ascii.h"
#include "i18n.h"

namespace posix_dialog {
namespace {

// Turns a request's filter text into file types, picks one by index and tests names against its
// patterns. ParseFileTypes walks the text pair by pair and hands the pattern half to
// SplitPatterns, which cuts it at ';' and trims the pieces. SelectFileType yields one type, and
// MatchesFileType tries its patterns in order until one fits. Nothing is kept between calls.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "*.ext" is nearly every pattern there is: a suffix test spares fnmatch on
// every entry of a huge folder.
bool IsPlainSuffixPattern(const std::string& pattern) {
  return pattern.size() > 1 && pattern[0] == '*' &&
         pattern.find_first_of("*?[\\", 1) == std::string::npos;
}

bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix) {
  if (name.size() < suffix.size()) return false;
  const std::size_t start = name.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (AsciiLower(name[start + i]) != AsciiLower(suffix[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitPatterns(const std::string& list) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  // The `<=` allows one more round at the very end: the empty tail of "*.wav;" is cut, trims to
  // nothing and is dropped. Then end + 1 passes the size and the loop stops.
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string pattern = Trim(list.substr(start, end - start));
    if (!pattern.empty()) patterns.push_back(pattern);
    start = end + 1;
  }
  return patterns;
}

std::vector<FileType> ParseFileTypes(const char* filter) {
  std::vector<FileType> types;
  if (filter == nullptr) return types;
  while (*filter != '\0') {
    const char* description = filter;
    // For "Wave\0*.wav\0\0" the patterns start at offset 5 and the next pair at offset 11, where
    // the extra NUL ends the loop.
    const char* patterns = description + std::strlen(description) + 1;
    if (*patterns == '\0') break;
    types.push_back({description, SplitPatterns(patterns)});
    filter = patterns + std::strlen(patterns) + 1;
  }
  return types;
}

FileType SelectFileType(const std::vector<FileType>& types, unsigned index) {
  if (types.empty()) return {_("All files"), {"*"}};
  // The test for 0 must come before the subtraction below, which would wrap around on an unsigned
  // index.
  if (index == 0 || index > types.size()) return types.front();
  return types[index - 1];
}

bool MatchesFileType(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    if (pattern == "*" || pattern == "*.*") return true;
    if (IsPlainSuffixPattern(pattern)) {
      if (EndsWithIgnoringCase(name, pattern.substr(1))) return true;
      continue;
    }
    // Without FNM_PERIOD, a wildcard also matches a leading dot, so hidden names are matched like
    // others.
    if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

}  // namespace posix_dialog
