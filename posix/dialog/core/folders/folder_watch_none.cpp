// FolderWatch where the system offers no way to watch a folder: it never
// reports a change, and the refresh key is the way.
#include "core/folders/folder_watch.h"

namespace posix_dialog {

struct FolderWatch::Shared {};

FolderWatch::FolderWatch() = default;
FolderWatch::~FolderWatch() = default;
void FolderWatch::Watch(const std::string&) {}
FolderChange FolderWatch::Poll(std::set<std::string>*) { return FolderChange::kNone; }
int FolderWatch::descriptor() const { return -1; }

}  // namespace posix_dialog
