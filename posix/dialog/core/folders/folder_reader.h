// Reads the folder on screen on a worker, so that a huge or stalled folder
// never holds the keyboard: the dialog takes what has arrived as it comes.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/support/wakeup.h"

namespace posix_dialog {

struct FolderProgress {
  std::vector<std::vector<FolderEntry>> batches;  // read since the last Take(), in order
  bool done = false;
  Status status;  // what stopped the read, once done
};

// Where entries come from: ListFolderEntries' shape, so that tests can hand
// in a folder that is slow, stalls or fails.
using FolderSource =
    std::function<Status(const std::string& folder, const EntrySink& sink, std::size_t batch_size)>;

class FolderReader {
 public:
  // Reads through `source`; signals `wakeup` (if any) whenever there is
  // something to Take().
  explicit FolderReader(FolderSource source = DefaultSource(), WakeupPtr wakeup = nullptr);

  // ListFolderEntries itself.
  static FolderSource DefaultSource();

  // Starts reading `folder`. A read still running is abandoned: it stops at
  // its next batch, or, stuck in the kernel, is simply never waited for.
  void Start(const std::string& folder);

  // Abandons the read, if any.
  void Stop();

  // True from Start() until Take() has reported the read done.
  bool active() const { return shared_ != nullptr; }

  // What arrived since the last call. Never waits.
  FolderProgress Take();

  // Waits until there is something to Take() (entries, or the read's end),
  // or until `deadline`. Returns whether there is, and false once the
  // deadline has passed, news or not: a loop over it ends in time even when
  // a huge folder keeps the news coming.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);

 private:
  struct Shared;
  FolderSource source_;
  WakeupPtr wakeup_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace posix_dialog
