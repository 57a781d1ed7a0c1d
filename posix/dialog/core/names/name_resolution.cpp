// Resolution of the name the user confirms.
#include "core/names/name_resolution.h"

#include "core/names/path_text.h"

namespace posix_dialog {

Resolution ResolveConfirmedName(const std::string& folder, const std::string& typed,
                                const ConfirmRules& rules, const PathProbe& probe) {
  std::string path = ResolveName(folder, typed, rules.home);
  int error = 0;
  PathKind kind = probe(path, &error);
  if (kind == PathKind::kFolder) return {Verdict::kOpenFolder, path};
  if (!HasExtension(path) && !rules.default_extension.empty()) {
    const std::string with_extension = path + "." + rules.default_extension;
    if (probe(with_extension, nullptr) == PathKind::kOther) {
      path = with_extension;
      kind = PathKind::kOther;
    }
  }
  // The result is printed as one line: a path that could break it is
  // refused rather than escaped, so the caller always gets the exact bytes.
  if (HasControlByte(path)) return {Verdict::kInvalidPath, path};
  if (kind == PathKind::kInaccessible) return {Verdict::kInaccessible, path, error};
  if (rules.must_exist && kind == PathKind::kMissing) return {Verdict::kMissing, path};
  return {Verdict::kConfirm, path};
}

}  // namespace posix_dialog
