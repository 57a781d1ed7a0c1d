// Lists a folder that a typed path names, on a worker, so that names in it
// can be completed while the folder on screen stays; keeps the last listing.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

// One folder's entries in the list's order (EntryLess), and what stopped
// the listing (ok for nothing).
struct PeekedFolder {
  std::string folder;
  std::shared_ptr<const std::vector<FolderEntry>> entries;
  Status status;
};

class FolderPeek {
 public:
  // ListFolderEntries' shape, so that tests can hand in a slow folder.
  using Lister =
      std::function<Status(const std::string& folder, std::vector<FolderEntry>* entries)>;

  // Lists through `lister` (ListFolderEntries by default); signals `wakeup` (if
  // any) when a listing that was not ready in time arrives.
  explicit FolderPeek(WakeupPtr wakeup = nullptr, Lister lister = nullptr);

  // Asks for the entries of the absolute `folder`: the folder listed last
  // is not read again; another is listed on a worker, waited for at most
  // `quick` (a small folder answers at once). A listing still running for
  // another folder is abandoned, never waited for.
  void Want(const std::string& folder, std::chrono::milliseconds quick);

  // The wanted folder's listing once it is here, once per Want(); never waits.
  std::optional<PeekedFolder> Take();

  // Forgets the kept listing: the next Want() reads again.
  void Forget();

 private:
  WakeupPtr wakeup_;
  Lister lister_;
  std::string wanted_;
  bool taken_ = true;
  std::optional<PeekedFolder> kept_;
  std::unique_ptr<BackgroundCall<PeekedFolder>> running_;
  std::string running_folder_;
};

}  // namespace posix_dialog
