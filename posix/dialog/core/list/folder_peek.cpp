// Listing a folder named in the File name field, for completion.
#include "core/list/folder_peek.h"

#include <algorithm>
#include <utility>

#include "core/list/entry_order.h"

namespace posix_dialog {

// Lists one wanted folder at a time on a worker and keeps the last finished listing for reuse.
// Want() names the folder and starts or joins its listing; Take() then collects the result and
// hands it out once per Want().
FolderPeek::FolderPeek(WakeupPtr wakeup, Lister lister)
    : wakeup_(std::move(wakeup)), lister_(std::move(lister)) {
  if (!lister_) {
    lister_ = [](const std::string& folder, std::vector<FolderEntry>* entries) {
      return ListFolderEntries(folder, entries);
    };
  }
}

void FolderPeek::Want(const std::string& folder, std::chrono::milliseconds quick) {
  wanted_ = folder;
  taken_ = false;
  if (kept_.has_value() && kept_->folder == folder) return;
  // Asking again for the folder already being listed joins that call; another folder replaces it.
  // The worker gets copies of the folder and lister, so it touches no member.
  if (running_ == nullptr || running_folder_ != folder) {
    // Sorted on the worker too: the key loop only takes the result.
    running_ = std::make_unique<BackgroundCall<PeekedFolder>>(
        [folder, lister = lister_] {
          std::vector<FolderEntry> entries;
          const Status status = lister(folder, &entries);
          std::sort(entries.begin(), entries.end(), EntryLess);
          return PeekedFolder{
              folder, std::make_shared<const std::vector<FolderEntry>>(std::move(entries)), status};
        },
        wakeup_);
    running_folder_ = folder;
  }
  running_->WaitFor(quick);
}

std::optional<PeekedFolder> FolderPeek::Take() {
  if (running_ != nullptr && running_->ready()) {
    kept_ = running_->take();
    running_.reset();
  }
  // A listing that finishes after Want() moved to another folder is kept but not returned.
  if (taken_ || !kept_.has_value() || kept_->folder != wanted_) return std::nullopt;
  taken_ = true;
  return kept_;
}

// Without this, Want() for the kept folder reuses its old entries and never lists it again.
void FolderPeek::Forget() {
  kept_.reset();
  running_.reset();
}

}  // namespace posix_dialog
