// The folder list's loading, on workers: the first read, rereads, the full
// order (with the facts a sort needs read first) and the name index, and
// the watch that keeps the folder fresh. Its owner (FolderList) says what
// to order and index and takes what is ready; nothing here ever waits for
// the file system.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/folders/folder_reader.h"
#include "core/folders/folder_watch.h"
#include "core/list/entry_order.h"
#include "core/list/type_ahead.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

class FolderLoader {
 public:
  // A full order of `entries`, with the facts it was made from.
  struct Ordered {
    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const FactsTable> facts;
    OrderedEntries ordered;
  };
  struct Indexed {
    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const NameIndex> index;
    std::shared_ptr<const EntryMinima> minima;  // for type-ahead before the order
  };
  // The folder read again, whole and ordered.
  struct Refreshed {
    std::shared_ptr<EntryList> entries;
    std::shared_ptr<const FactsTable> facts;
    OrderedEntries ordered;
    Status problem;
  };
  // What Take() hands over.
  struct News {
    std::vector<std::vector<FolderEntry>> batches;  // the first read's entries, as read
    bool finished = false;                          // the first read ended...
    Status problem;                                 // ...and why early, if it did
    std::optional<Ordered> ordered;
    std::optional<Indexed> indexed;
    std::optional<Refreshed> refreshed;
    // Files whose contents changed while no entry came or went: their
    // details are stale.
    std::set<std::string> changed;
    bool progress = false;  // the facts of an order under way moved on

    bool any() const {
      return !batches.empty() || finished || ordered || indexed || refreshed || !changed.empty() ||
             progress;
    }
  };

  // Reads through `source`; signals `wakeup` whenever Take() has something.
  explicit FolderLoader(WakeupPtr wakeup, FolderSource source = FolderReader::DefaultSource());
  // Abandons what is under way; never waits for it.
  ~FolderLoader();
  FolderLoader(const FolderLoader&) = delete;
  FolderLoader& operator=(const FolderLoader&) = delete;

  // Starts reading `folder`, abandoning whatever was under way for the
  // folder before (a read stuck in the kernel is never waited for).
  void Open(const std::string& folder);

  // Reads the folder again, unless a read is under way (that one shows the
  // folder as it is); what it reads is ordered as the Take() that finds it
  // done says.
  void Reread();

  // Orders `entries` on a worker, reading first the facts `sort` needs
  // unless `facts` has them; an order under way is abandoned.
  void Order(std::shared_ptr<const EntryList> entries, std::shared_ptr<const FactsTable> facts,
             EntryFilter filter, SortOrder sort);

  // Indexes `entries` by name on a worker, with the least entry of each
  // block that `filter` shows.
  void Index(std::shared_ptr<const EntryList> entries, EntryFilter filter);

  // Starts watching the folder: once it has answered a read (adding a watch
  // walks the whole folder in the kernel, and waits for a stalled mount).
  void Watch();

  // What arrived. Also follows the folder's watch: entries that come and go
  // lead to a reread (as `filter` and `sort` say), at most a few a second,
  // fewer for a folder slow to read.
  News Take(const EntryFilter& filter, SortOrder sort);

  // Waits until the first read has news or `deadline` passes; false once
  // the deadline has passed, news or not. For showing a small folder whole
  // in its first frame.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);

  // The first read is still coming in.
  bool reading() const { return reader_.active() && !refreshing_; }
  // An order is being made; with the facts read so far, of how many.
  bool ordering() const { return order_ != nullptr; }
  std::pair<std::size_t, std::size_t> order_progress() const;
  // Some work for the folder is under way or due.
  bool busy() const;

  // For the loop to wait on: readable when the watch has news; -1 for none.
  int watch_descriptor() const { return watch_.descriptor(); }
  // When Take() must run again by itself (a reread that waits its turn).
  std::optional<std::chrono::steady_clock::time_point> next_deadline() const;

 private:
  struct OrderJob;
  void TakeRead(const EntryFilter& filter, SortOrder sort, News* news);
  bool Rereading() const { return reader_.active() || refresh_order_ != nullptr; }

  WakeupPtr wakeup_;
  FolderReader reader_;
  FolderWatch watch_;
  std::string folder_;

  bool refreshing_ = false;               // the reader reads for a refresh
  std::shared_ptr<EntryList> refreshed_;  // a refresh's entries, until ordered
  std::unique_ptr<OrderJob> refresh_order_;
  Status refresh_problem_;
  std::unique_ptr<OrderJob> order_;
  std::unique_ptr<BackgroundCall<Indexed>> indexer_;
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
