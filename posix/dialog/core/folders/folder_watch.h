// Tells when the folder on screen changes, so that the dialog can show it
// fresh without the user asking. On Linux through inotify; elsewhere it
// never reports a change, and the refresh key is the way.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace posix_dialog {

enum class FolderChange {
  kNone,
  kEntries,   // an entry appeared, vanished or was renamed: read the folder again
  kContents,  // only files' contents changed: their details are stale
};

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches `folder` instead of the one watched before, from a moment soon
  // after (a worker adds the watch). A folder that cannot be watched is
  // simply not watched.
  void Watch(const std::string& folder);

  // What changed since the last call; never waits. Names of files whose
  // contents changed are added to `changed`.
  FolderChange Poll(std::set<std::string>* changed);

  // Readable when Poll() may have news, for the loop to wait on; -1 where
  // nothing is ever watched.
  int descriptor() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace posix_dialog
