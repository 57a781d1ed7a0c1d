// The folder's loading: reads, orders, indexes and rereads on workers,
// handed to the list only when whole.
#include "core/list/folder_loader.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

namespace posix_dialog {
namespace {

// Rereads after a change come at most this often, and never more often
// than four times the last read took: a busy huge folder must not keep the
// machine reading it.
constexpr std::chrono::milliseconds kRereadInterval{300};
// An order that reads facts tells how far it got about this often.
constexpr std::chrono::milliseconds kProgressInterval{100};

}  // namespace

// One order being made: its facts read first when the sort needs them,
// with the count of those done for a progress line.
struct FolderLoader::OrderJob {
  struct Shared {
    std::atomic<std::size_t> done{0};
    std::atomic<bool> abandoned{false};
    std::atomic<bool> progressed{false};
  };
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::size_t total = 0;
  std::unique_ptr<BackgroundCall<Ordered>> call;

  OrderJob(const std::string& folder, std::shared_ptr<const EntryList> entries,
           std::shared_ptr<const FactsTable> facts, EntryFilter filter, SortOrder sort,
           const WakeupPtr& wakeup)
      : total(entries->size()) {
    const FactsNeeded needed = FactsFor(sort.key);
    const bool have =
        facts != nullptr && facts->entries.size() == entries->size() && facts->level >= needed;
    if (!have) facts.reset();
    call = std::make_unique<BackgroundCall<Ordered>>(
        [folder, entries, facts, filter = std::move(filter), sort, needed, shared = shared,
         wakeup]() mutable {
          if (facts == nullptr && needed != FactsNeeded::kNone) {
            auto last_told = std::chrono::steady_clock::now();
            facts = std::make_shared<const FactsTable>(
                ReadFacts(folder, *entries, needed, [&](std::size_t done) {
                  shared->done = done;
                  const auto now = std::chrono::steady_clock::now();
                  if (now - last_told >= kProgressInterval) {
                    last_told = now;
                    shared->progressed = true;
                    Notify(wakeup);
                  }
                  return !shared->abandoned;
                }));
          }
          OrderedEntries ordered = OrderEntries(*entries, facts.get(), sort, std::move(filter));
          return Ordered{std::move(entries), std::move(facts), std::move(ordered)};
        },
        wakeup);
  }
  ~OrderJob() { shared->abandoned = true; }
};

FolderLoader::FolderLoader(WakeupPtr wakeup, FolderSource source)
    : wakeup_(wakeup), reader_(std::move(source), std::move(wakeup)) {}

FolderLoader::~FolderLoader() = default;

void FolderLoader::Open(const std::string& folder) {
  folder_ = folder;
  order_.reset();  // an order for the folder left behind is of no use
  indexer_.reset();
  refreshing_ = false;
  refreshed_.reset();
  refresh_order_.reset();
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

void FolderLoader::Order(std::shared_ptr<const EntryList> entries,
                         std::shared_ptr<const FactsTable> facts, EntryFilter filter,
                         SortOrder sort) {
  order_ = std::make_unique<OrderJob>(folder_, std::move(entries), std::move(facts),
                                      std::move(filter), sort, wakeup_);
}

void FolderLoader::Index(std::shared_ptr<const EntryList> entries, EntryFilter filter) {
  indexer_ = std::make_unique<BackgroundCall<Indexed>>(
      [entries = std::move(entries), filter = std::move(filter)] {
        auto index = std::make_shared<const NameIndex>(IndexNames(*entries));
        auto minima =
            std::make_shared<const EntryMinima>(BuildEntryMinima(*entries, *index, filter));
        return Indexed{entries, std::move(index), std::move(minima)};
      },
      wakeup_);
}

void FolderLoader::Watch() { watch_.Watch(folder_); }

bool FolderLoader::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  return reading() && reader_.WaitForNews(deadline);
}

FolderLoader::News FolderLoader::Take(const EntryFilter& filter, SortOrder sort) {
  News news;
  if (order_ != nullptr) {
    news.progress = order_->shared->progressed.exchange(false);
    if (order_->call->ready()) {
      news.ordered = order_->call->take();
      order_.reset();
    }
  }
  if (refresh_order_ != nullptr && refresh_order_->call->ready()) {
    Ordered ordered = refresh_order_->call->take();
    news.refreshed = Refreshed{std::move(refreshed_), std::move(ordered.facts),
                               std::move(ordered.ordered), refresh_problem_};
    refresh_order_.reset();
    refresh_problem_ = Status();
  }
  if (indexer_ != nullptr && indexer_->ready()) {
    news.indexed = indexer_->take();
    indexer_.reset();
  }
  TakeRead(filter, sort, &news);

  if (watch_.Poll(&changed_) == FolderChange::kEntries) reread_pending_ = true;
  const auto now = std::chrono::steady_clock::now();
  if (!changed_.empty() && now >= last_changed_told_ + kRereadInterval) {
    news.changed = std::move(changed_);
    changed_.clear();
    last_changed_told_ = now;
  }
  if (reread_pending_ && !Rereading()) {
    const std::optional<std::chrono::steady_clock::time_point> due = next_deadline();
    if (due.has_value() && now >= *due) {
      reread_pending_ = false;
      Reread();
    }
  }
  return news;
}

void FolderLoader::TakeRead(const EntryFilter& filter, SortOrder sort, News* news) {
  if (!reader_.active()) return;
  FolderProgress progress = reader_.Take();
  for (std::vector<FolderEntry>& batch : progress.batches) {
    if (refreshing_) {
      refreshed_->insert(refreshed_->end(), std::make_move_iterator(batch.begin()),
                         std::make_move_iterator(batch.end()));
    } else {
      news->batches.push_back(std::move(batch));
    }
  }
  if (!progress.done) return;
  if (refreshing_) {
    // What the list shows stays as it was until the new entries are in
    // order, on a worker: a huge folder that keeps changing never holds the
    // keys. A folder removed or closed to us while shown then says so,
    // rather than just emptying.
    refreshing_ = false;
    refresh_problem_ = progress.status;
    refresh_order_ =
        std::make_unique<OrderJob>(folder_, refreshed_, nullptr, filter, sort, wakeup_);
  } else {
    news->finished = true;
    news->problem = progress.status;
  }
  last_read_ = std::chrono::steady_clock::now();
  read_cost_ = last_read_ - read_started_;
}

std::pair<std::size_t, std::size_t> FolderLoader::order_progress() const {
  if (order_ == nullptr) return {0, 0};
  return {order_->shared->done.load(), order_->total};
}

bool FolderLoader::busy() const {
  return reader_.active() || order_ != nullptr || indexer_ != nullptr ||
         refresh_order_ != nullptr || reread_pending_;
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
