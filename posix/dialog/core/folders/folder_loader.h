// One owner for the folder on screen: its first read, rereads, the full
// order and the name index computed on workers, and the watch that keeps it
// fresh. A front-end asks it what arrived and whether it is busy; it never
// waits for the file system.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/folders/entry_order.h"
#include "core/folders/folder_reader.h"
#include "core/folders/folder_watch.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

// What a front-end keeps of the folder: the loader hands it news through
// these, on the caller's thread, from Take().
class FolderSink {
 public:
  virtual ~FolderSink() = default;
  // A first read's entries, a batch at a time, in the order read.
  virtual void AddEntries(std::vector<FolderEntry> batch) = 0;
  // The first read ended; `problem` says why it stopped early, or is empty.
  virtual void FinishReading(std::string problem) = 0;
  // The full order of `entries` (as entries() gave them), for filter().
  virtual void SetOrder(const std::shared_ptr<const EntryList>& entries,
                        OrderedEntries ordered) = 0;
  // The entries by name (IndexByName), once ordered.
  virtual void SetNameIndex(const std::shared_ptr<const EntryList>& entries,
                            std::vector<std::uint32_t> by_name) = 0;
  // The same folder read again, whole and ordered; `problem` as above.
  virtual void Refresh(std::shared_ptr<EntryList> entries, OrderedEntries ordered,
                       std::string problem) = 0;
  // The contents of these files (names in the folder) changed, but no
  // entry came or went: their details are stale.
  virtual void ContentsChanged(const std::set<std::string>& names) = 0;
  // The entries as shown, and the filter in force, for ordering them.
  virtual std::shared_ptr<const EntryList> entries() const = 0;
  virtual EntryFilter filter() const = 0;
};

class FolderLoader {
 public:
  // Reads through `source` (ListFolder, or a test's); signals `wakeup`
  // whenever Take() has something.
  explicit FolderLoader(WakeupPtr wakeup, FolderSource source = FolderReader::DefaultSource());

  // Starts reading `folder`, abandoning whatever was loading for the folder
  // before (a read stuck in the kernel is never waited for).
  void Open(const std::string& folder);

  // Reads the folder again, unless a read is under way (that one shows the
  // folder as it is). The sink keeps what it shows until Refresh().
  void Reread();

  // Hands what arrived to `sink`. Returns true when there is something new
  // to draw. Also follows the folder's watch: entries that come and go lead
  // to a reread, at most a few a second (fewer for a folder slow to read).
  bool Take(FolderSink* sink);

  // Waits until Take() has news of the first read or `deadline` passes;
  // false once the deadline has passed, news or not. For showing a small
  // folder whole in its first frame.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);

  // Call once the first frame of a read is out: starts the full order on a
  // worker (it would compete with drawing that frame) and the folder's
  // watch (adding one walks the whole folder in the kernel, and waits for a
  // stalled mount: done once the folder has answered).
  void FirstFrameShown(const FolderSink& sink);

  // The first read of the folder is still coming in.
  bool reading() const { return reader_.active() && !refreshing_; }

  // Some work for the folder is under way or due.
  bool busy() const;

  // For the loop to wait on: readable when the watch has news; -1 for none.
  int watch_descriptor() const { return watch_.descriptor(); }

  // When Take() must run again by itself (a reread that waits its turn).
  std::optional<std::chrono::steady_clock::time_point> next_deadline() const;

 private:
  void TakeRead(FolderSink* sink, bool* news);
  void StartIndexing(std::shared_ptr<const EntryList> entries);
  bool Rereading() const { return reader_.active() || refresher_ != nullptr; }

  WakeupPtr wakeup_;
  FolderReader reader_;
  FolderWatch watch_;
  std::string folder_;

  bool refreshing_ = false;               // the reader reads for a refresh
  std::shared_ptr<EntryList> refreshed_;  // a refresh's entries, until ordered
  std::unique_ptr<BackgroundCall<OrderedEntries>> refresher_;
  std::string refresh_problem_;
  std::unique_ptr<BackgroundCall<OrderedEntries>> sorter_;
  std::shared_ptr<const EntryList> sorting_;  // what sorter_ orders
  std::unique_ptr<BackgroundCall<std::vector<std::uint32_t>>> indexer_;
  std::shared_ptr<const EntryList> indexing_;  // what indexer_ indexes
  bool order_pending_ = false;                 // for FirstFrameShown
  bool watch_pending_ = false;
  bool reread_pending_ = false;  // the watch saw entries change
  // Files whose contents changed, told at most once a reread interval: a
  // file being recorded into changes many times a second.
  std::set<std::string> changed_;
  std::chrono::steady_clock::time_point last_changed_told_;
  std::chrono::steady_clock::time_point read_started_;
  std::chrono::steady_clock::time_point last_read_;
  std::chrono::steady_clock::duration read_cost_{};
};

}  // namespace posix_dialog
