// Reading a folder for the dialog: the only file system access besides the
// checks made when a name is confirmed.
#pragma once

#include <string>
#include <vector>

namespace terminal_dialog {

struct FolderEntry {
  std::string name;  // exact bytes
  bool is_folder;    // a folder, or a link to one
};

// Lists `folder` without "." and "..". Returns 0, or the errno that stopped
// the reading (entries read before the error are kept). Stats only entries
// whose type the directory does not give, and links (a dangling or looping
// link is listed as a file).
int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries);

enum class PathKind { kMissing, kFolder, kOther };

// What `path` names, following links.
PathKind ProbePath(const std::string& path);

}  // namespace terminal_dialog
