// The request's file-type list: description-and-pattern pairs, and the
// matching of names against a pattern list such as "*.wav;*.wave".
#pragma once

#include <string>
#include <vector>

namespace posix_dialog {

struct FileType {
  std::string description;
  std::vector<std::string> patterns;  // split at ';', blanks trimmed
};

// Splits a pattern list such as "*.wav;*.wave" at ';', blanks trimmed and
// empty patterns dropped.
std::vector<std::string> SplitPatterns(const std::string& list);

// Reads the NUL-separated pairs of a filter text up to its empty-string end.
// A null text gives no types. A description without a pattern is dropped.
std::vector<FileType> ParseFileTypes(const char* filter);

// The type a 1-based filter index selects; 0 or an index past the end selects
// the first. Returns a type that matches every name when `types` is empty.
FileType SelectFileType(const std::vector<FileType>& types, unsigned index);

// True when `name` matches one of `patterns`, letter case ignored. "*" and
// "*.*" match every name, with or without a dot, as on the platform.
bool MatchesFileType(const std::string& name, const std::vector<std::string>& patterns);

}  // namespace posix_dialog
