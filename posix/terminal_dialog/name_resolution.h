// What a confirmed name means: a folder to open, a file to confirm, or a name
// the dialog must turn down with a message.
#pragma once

#include <functional>
#include <string>

#include "folder_listing.h"

namespace terminal_dialog {

struct ConfirmRules {
  std::string default_extension;  // without the dot; empty for none
  bool must_exist = false;
  std::string home;  // what a leading "~" stands for
};

enum class Verdict { kOpenFolder, kConfirm, kInvalidName, kMissing };

struct Resolution {
  Verdict verdict;
  std::string path;  // absolute and normalized, for kOpenFolder and kConfirm
};

using PathProbe = std::function<PathKind(const std::string& path)>;

// Resolves `typed` against `folder`. A name without an extension takes the
// default extension when that file exists. A name with a control byte is
// kInvalidName; a missing one is kMissing when the rules require existence.
Resolution ResolveConfirmedName(const std::string& folder, const std::string& typed,
                                const ConfirmRules& rules, const PathProbe& probe);

}  // namespace terminal_dialog
