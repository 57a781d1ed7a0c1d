// Resolution of the name the user confirms.
#include "name_resolution.h"

#include "path_text.h"

namespace terminal_dialog {

Resolution ResolveConfirmedName(const std::string& folder, const std::string& typed,
                                const ConfirmRules& rules, const PathProbe& probe) {
  // The result is printed as one line; a name that could break it is refused
  // here rather than escaped, so the caller always gets the exact bytes.
  if (HasControlByte(typed)) return {Verdict::kInvalidName, ""};
  std::string path = ResolveName(folder, typed, rules.home);
  PathKind kind = probe(path);
  if (kind == PathKind::kFolder) return {Verdict::kOpenFolder, path};
  if (!HasExtension(path) && !rules.default_extension.empty()) {
    const std::string with_extension = path + "." + rules.default_extension;
    if (probe(with_extension) == PathKind::kOther) {
      path = with_extension;
      kind = PathKind::kOther;
    }
  }
  if (rules.must_exist && kind == PathKind::kMissing) return {Verdict::kMissing, path};
  return {Verdict::kConfirm, path};
}

}  // namespace terminal_dialog
