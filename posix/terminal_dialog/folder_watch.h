// Tells when the folder on screen changes, so that the dialog can show it
// fresh without the user asking. On Linux through inotify; elsewhere it
// never reports a change, and the refresh key is the way.
#pragma once

#include <string>

namespace terminal_dialog {

enum class FolderChange {
  kNone,
  kEntries,   // an entry appeared, vanished or was renamed: read the folder again
  kContents,  // only files' contents or attributes changed: their details are stale
};

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches `folder` instead of the one watched before. A folder that cannot
  // be watched is simply not watched.
  void Watch(const std::string& folder);

  // What changed since the last call; never waits.
  FolderChange Poll();

 private:
  int fd_ = -1;
  int watch_ = -1;
};

}  // namespace terminal_dialog
