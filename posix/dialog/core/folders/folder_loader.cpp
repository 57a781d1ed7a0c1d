// The folder's loading: reads, orders, indexes and rereads on workers,
// handed to the front-end only when whole.
#include "core/folders/folder_loader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace posix_dialog {
namespace {

// Rereads after a change come at most this often, and never more often
// than four times the last read took: a busy huge folder must not keep the
// machine reading it.
constexpr std::chrono::milliseconds kRereadInterval{300};

std::string ReadProblem(int error) {
  if (error == 0) return "";
  return "Cannot read this folder: " + std::string(std::strerror(error));
}

}  // namespace

FolderLoader::FolderLoader(WakeupPtr wakeup, FolderSource source)
    : wakeup_(wakeup), reader_(std::move(source), std::move(wakeup)) {}

void FolderLoader::Open(const std::string& folder) {
  folder_ = folder;
  sorter_.reset();  // an order for the folder left behind is of no use
  sorting_.reset();
  indexer_.reset();
  indexing_.reset();
  order_pending_ = false;
  watch_pending_ = false;
  refreshing_ = false;
  refreshed_.reset();
  refresher_.reset();
  reread_pending_ = false;
  changed_.clear();
  read_started_ = std::chrono::steady_clock::now();
  reader_.Start(folder);
}

void FolderLoader::Reread() {
  if (Rereading()) return;
  refreshing_ = true;
  refreshed_ = std::make_shared<EntryList>();
  read_started_ = std::chrono::steady_clock::now();
  reader_.Start(folder_);
}

bool FolderLoader::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  return reading() && reader_.WaitForNews(deadline);
}

bool FolderLoader::Take(FolderSink* sink) {
  bool news = false;
  if (sorter_ != nullptr && sorter_->ready()) {
    sink->SetOrder(sorting_, sorter_->take());
    sorter_.reset();
    StartIndexing(std::move(sorting_));
    news = true;
  }
  if (refresher_ != nullptr && refresher_->ready()) {
    sink->Refresh(refreshed_, refresher_->take(), std::move(refresh_problem_));
    refresh_problem_.clear();
    refresher_.reset();
    StartIndexing(std::move(refreshed_));
    news = true;
  }
  if (indexer_ != nullptr && indexer_->ready()) {
    sink->SetNameIndex(indexing_, indexer_->take());
    indexer_.reset();
    indexing_.reset();
  }
  TakeRead(sink, &news);

  if (watch_.Poll(&changed_) == FolderChange::kEntries) reread_pending_ = true;
  const auto now = std::chrono::steady_clock::now();
  if (!changed_.empty() && now >= last_changed_told_ + kRereadInterval) {
    sink->ContentsChanged(changed_);
    changed_.clear();
    last_changed_told_ = now;
    news = true;
  }
  if (reread_pending_ && !Rereading()) {
    const std::optional<std::chrono::steady_clock::time_point> due = next_deadline();
    if (due.has_value() && std::chrono::steady_clock::now() >= *due) {
      reread_pending_ = false;
      Reread();
    }
  }
  return news;
}

void FolderLoader::TakeRead(FolderSink* sink, bool* news) {
  if (!reader_.active()) return;
  FolderProgress progress = reader_.Take();
  if (!progress.batches.empty() || progress.done) *news = true;
  for (std::vector<FolderEntry>& batch : progress.batches) {
    if (refreshing_) {
      refreshed_->insert(refreshed_->end(), std::make_move_iterator(batch.begin()),
                         std::make_move_iterator(batch.end()));
    } else {
      sink->AddEntries(std::move(batch));
    }
  }
  if (!progress.done) return;
  if (refreshing_) {
    // What the sink shows stays as it was until the new entries are in
    // order, on a worker: a huge folder that keeps changing never holds the
    // keys. A folder removed or closed to us while shown then says so,
    // rather than just emptying.
    refreshing_ = false;
    refresh_problem_ = ReadProblem(progress.error);
    refresher_ = std::make_unique<BackgroundCall<OrderedEntries>>(
        [entries = refreshed_, filter = sink->filter()] { return OrderEntries(*entries, filter); },
        wakeup_);
  } else {
    sink->FinishReading(ReadProblem(progress.error));
    order_pending_ = true;
    watch_pending_ = true;
  }
  last_read_ = std::chrono::steady_clock::now();
  read_cost_ = last_read_ - read_started_;
}

void FolderLoader::FirstFrameShown(const FolderSink& sink) {
  if (order_pending_) {
    order_pending_ = false;
    sorting_ = sink.entries();
    sorter_ = std::make_unique<BackgroundCall<OrderedEntries>>(
        [entries = sorting_, filter = sink.filter()] { return OrderEntries(*entries, filter); },
        wakeup_);
  }
  if (watch_pending_) {
    watch_pending_ = false;
    watch_.Watch(folder_);
  }
}

void FolderLoader::StartIndexing(std::shared_ptr<const EntryList> entries) {
  indexing_ = std::move(entries);
  indexer_ = std::make_unique<BackgroundCall<std::vector<std::uint32_t>>>(
      [entries = indexing_] { return IndexByName(*entries); }, wakeup_);
}

bool FolderLoader::busy() const {
  return reader_.active() || sorter_ != nullptr || indexer_ != nullptr || refresher_ != nullptr ||
         order_pending_ || reread_pending_;
}

std::optional<std::chrono::steady_clock::time_point> FolderLoader::next_deadline() const {
  std::optional<std::chrono::steady_clock::time_point> due;
  if (!changed_.empty()) due = last_changed_told_ + kRereadInterval;
  if (reread_pending_ && !Rereading()) {
    const auto reread =
        last_read_ + std::max<std::chrono::steady_clock::duration>(kRereadInterval, 4 * read_cost_);
    if (!due.has_value() || reread < *due) due = reread;
  }
  return due;
}

}  // namespace posix_dialog
