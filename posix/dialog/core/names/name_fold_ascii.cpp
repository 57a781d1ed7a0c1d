// Folding without a Unicode library: ASCII letter case only, so names that
// differ only in normalization stay apart.
#include "core/names/name_fold.h"
#include "core/support/ascii.h"

namespace posix_dialog {

std::string FoldName(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(AsciiLower(c));
  return folded;
}

std::string ComposedName(const std::string& name) { return name; }

}  // namespace posix_dialog
