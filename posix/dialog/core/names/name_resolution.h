// What a confirmed name means: a folder to open, a file to confirm, or a name
// the dialog must turn down with a message.
#pragma once

#include <functional>
#include <string>

#include "core/folders/folder_listing.h"

namespace posix_dialog {

struct ConfirmRules {
  std::string default_extension;  // without the dot; empty for none
  bool must_exist = false;
  std::string home;  // what a leading "~" stands for
};

enum class Verdict {
  kOpenFolder,
  kConfirm,
  kInvalidPath,   // the path holds a control byte: it could not be returned as one line
  kMissing,       // nothing by that name, and the rules require existence
  kInaccessible,  // the system would not tell: `error` says why
};

struct Resolution {
  Verdict verdict;
  std::string path;  // absolute and normalized
  int error = 0;     // the errno for kInaccessible
};

using PathProbe = std::function<PathKind(const std::string& path, int* error)>;

// Resolves `typed` against `folder`. A name without an extension takes the
// default extension when that file exists. The whole path is checked, not
// only the typed name: a control byte anywhere in it (a folder's name
// included) gives kInvalidPath.
Resolution ResolveConfirmedName(const std::string& folder, const std::string& typed,
                                const ConfirmRules& rules, const PathProbe& probe);

}  // namespace posix_dialog
