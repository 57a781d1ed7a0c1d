// The list: rows placed as entries arrive, then the full order, the index
// and the selection kept together.
#include "core/list/folder_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "i18n.h"

namespace posix_dialog {
namespace {

// Rows kept in order while the full order is not known: more than any
// screen shows, so the first screen is right as soon as the read ends.
constexpr std::size_t kOrderedRows = 256;

std::string ProblemText(const Status& status) {
  if (status.ok()) return "";
  // TRANSLATORS: %s is the system's reason ("Permission denied").
  std::string text = _("Cannot read this folder: %s");
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, status.message());
  return text;
}

}  // namespace

FolderList::FolderList(EntryFilter filter, WakeupPtr wakeup, FolderSource source)
    : loader_(std::move(wakeup), std::move(source)),
      filter_(std::move(filter)),
      entries_(std::make_shared<EntryList>()) {}

// New entries: whatever was known of the old ones' order goes with them.
void FolderList::Reset(std::shared_ptr<EntryList> entries) {
  entries_ = std::move(entries);
  visible_.clear();
  sorted_ = 0;
  order_.clear();
  ordered_ = false;
  shown_sort_ = SortOrder();
  facts_.reset();
  index_.reset();
  minima_.reset();
  lookup_.reset();
  type_ahead_.Forget();
  selected_ = -1;
}

void FolderList::Open(std::string folder, std::string select) {
  folder_ = std::move(folder);
  problem_.clear();
  Reset(std::make_shared<EntryList>());
  reading_ = true;
  order_pending_ = false;
  watch_pending_ = false;
  pending_select_ = std::move(select);
  changed_.clear();
  loader_.Open(folder_);
}

void FolderList::Reread() { loader_.Reread(); }

bool FolderList::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  return loader_.WaitForNews(deadline);
}

void FolderList::FirstFrameShown() {
  if (order_pending_) {
    order_pending_ = false;
    loader_.Order(entries_, nullptr, filter_, sort_);
    // Beside the order, not after it: the index alone finds the first row
    // a prefix matches, and on a huge folder it is made in a fraction of
    // the order's time.
    loader_.Index(entries_, filter_);
  }
  if (watch_pending_) {
    watch_pending_ = false;
    loader_.Watch();
  }
}

bool FolderList::Take() {
  FolderLoader::News news = loader_.Take(filter_, sort_);
  const bool fresh = news.any();
  for (std::vector<FolderEntry>& batch : news.batches) AddEntries(std::move(batch));
  if (news.finished) {
    reading_ = false;
    pending_select_.clear();
    problem_ = ProblemText(news.problem);
    order_pending_ = true;
    watch_pending_ = true;
  }
  if (news.refreshed.has_value()) {
    // The same entry stays selected, found by name among the new entries.
    const std::size_t kept = SelectedEntry();
    const std::string kept_name = kept != std::string::npos ? (*entries_)[kept].name : "";
    problem_ = ProblemText(news.refreshed->problem);
    Reset(std::move(news.refreshed->entries));
    AdoptOrder({entries_, std::move(news.refreshed->facts), std::move(news.refreshed->ordered)});
    if (!kept_name.empty()) SelectName(kept_name);
    loader_.Index(entries_, filter_);
  }
  if (news.ordered.has_value() && news.ordered->entries == entries_ && !reading_) {
    AdoptOrder(std::move(*news.ordered));
  }
  if (news.indexed.has_value() && news.indexed->entries == entries_) {
    index_ = std::move(news.indexed->index);
    minima_ = std::move(news.indexed->minima);
    Relookup();
  }
  changed_.insert(news.changed.begin(), news.changed.end());
  // A sort asked for while another order was being made (or made for
  // entries a reread has replaced since) is made now.
  if (!reading_ && ordered_ && sort_ != shown_sort_ && !loader_.ordering()) {
    loader_.Order(entries_, facts_, filter_, sort_);
  }
  return fresh;
}

std::set<std::string> FolderList::TakeChangedFiles() { return std::exchange(changed_, {}); }

void FolderList::AddEntries(std::vector<FolderEntry> batch) {
  const std::size_t first = entries_->size();
  const std::size_t rows_before = visible_.size();
  const std::size_t kept = SelectedEntry();
  entries_->insert(entries_->end(), std::make_move_iterator(batch.begin()),
                   std::make_move_iterator(batch.end()));
  type_ahead_.Forget();
  for (std::size_t i = first; i < entries_->size(); ++i) {
    if (filter_.Shows((*entries_)[i])) Place(i);
  }
  if (!pending_select_.empty()) {
    for (std::size_t i = first; i < entries_->size(); ++i) {
      if ((*entries_)[i].name == pending_select_) {
        SelectName(pending_select_);
        pending_select_.clear();
        break;
      }
    }
    return;
  }
  if (kept == std::string::npos || visible_[static_cast<std::size_t>(selected_)] == kept) return;
  // The selection follows its entry. Place() moves rows only within the
  // first rows or to the end: look there, not through a huge folder.
  const auto find = [this, kept](std::size_t from, std::size_t to) {
    for (std::size_t row = from; row < to; ++row) {
      if (visible_[row] == kept) return static_cast<int>(row);
    }
    return -1;
  };
  int row = find(0, sorted_);
  if (row < 0) row = find(rows_before, visible_.size());
  selected_ = row;
}

// Takes a full order of entries_: its rows as they are, unless the filter
// changed since it was made; a sort asked for meanwhile is made next.
void FolderList::AdoptOrder(FolderLoader::Ordered ordered) {
  const std::size_t kept = SelectedEntry();
  order_ = std::move(ordered.ordered.order);
  ordered_ = true;
  shown_sort_ = ordered.ordered.sort;
  facts_ = std::move(ordered.facts);
  if (ordered.ordered.filter == filter_) {
    visible_ = std::move(ordered.ordered.visible);
  } else {
    visible_ = PickShown(*entries_, order_, filter_);
  }
  sorted_ = visible_.size();
  type_ahead_.Forget();
  Relookup();
  SelectEntry(kept);
}

void FolderList::Relookup() {
  if (ordered_ && index_ != nullptr && index_->folded.size() == entries_->size()) {
    lookup_ = BuildRowLookup(*index_, visible_, entries_->size());
  } else {
    lookup_.reset();
  }
}

// Puts visible entry `index` in its place: among the first rows when it
// belongs there (the last of them moving to the rest), else after them.
void FolderList::Place(std::size_t index) {
  const auto less = [this](std::size_t a, std::size_t b) {
    return EntryLess((*entries_)[a], (*entries_)[b]);
  };
  visible_.push_back(index);
  if (sorted_ < kOrderedRows) {
    std::swap(visible_[sorted_], visible_.back());
    const auto end = visible_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    std::rotate(std::upper_bound(visible_.begin(), end, index, less), end, end + 1);
    ++sorted_;
  } else if (less(index, visible_[sorted_ - 1])) {
    const std::size_t evicted = visible_[sorted_ - 1];
    const auto end = visible_.begin() + static_cast<std::ptrdiff_t>(sorted_ - 1);
    const auto at = std::upper_bound(visible_.begin(), end, index, less);
    std::move_backward(at, end, end + 1);
    *at = index;
    visible_.back() = evicted;
  }
}

// Once the full order is known, a pass over it; until then, the first rows
// are kept in order as entries are placed, the rest left as read.
void FolderList::Refilter() {
  visible_.clear();
  sorted_ = 0;
  type_ahead_.Forget();
  if (ordered_) {
    visible_ = PickShown(*entries_, order_, filter_);
    sorted_ = visible_.size();
    Relookup();
    return;
  }
  for (std::size_t i = 0; i < entries_->size(); ++i) {
    if (filter_.Shows((*entries_)[i])) Place(i);
  }
}

void FolderList::SetFilter(EntryFilter filter) {
  const std::size_t kept = SelectedEntry();
  filter_ = std::move(filter);
  Refilter();
  SelectEntry(kept);
}

void FolderList::SetSort(SortOrder sort) {
  if (sort == sort_) return;
  sort_ = sort;
  // A folder still being read is ordered as asked once it is in.
  if (reading_ || order_pending_ || !ordered_) return;
  loader_.Order(entries_, facts_, filter_, sort_);
}

bool FolderList::IsTwin(std::size_t row) const {
  return index_ != nullptr && std::binary_search(index_->twins.begin(), index_->twins.end(),
                                                 static_cast<std::uint32_t>(visible_[row]));
}

std::size_t FolderList::SelectedEntry() const {
  return selected_ >= 0 ? visible_[static_cast<std::size_t>(selected_)] : std::string::npos;
}

// Selects the row that shows entries_[index] after the rows changed over the
// same entries, or nothing when it is not shown (or index is npos). Found by
// index, not by name: a huge folder's names need not be compared.
void FolderList::SelectEntry(std::size_t index) {
  selected_ = -1;
  if (index == std::string::npos) return;
  if (lookup_.has_value()) {
    if (lookup_->row_of[index] != kNoRow) selected_ = static_cast<int>(lookup_->row_of[index]);
    return;
  }
  const auto at = std::find(visible_.begin(), visible_.end(), index);
  if (at != visible_.end()) selected_ = static_cast<int>(at - visible_.begin());
}

void FolderList::Select(int row) {
  const int count = static_cast<int>(visible_.size());
  selected_ = count == 0 ? -1 : std::clamp(row, 0, count - 1);
}

bool FolderList::SelectName(const std::string& name) {
  for (std::size_t row = 0; row < visible_.size(); ++row) {
    if ((*entries_)[visible_[row]].name == name) {
      selected_ = static_cast<int>(row);
      return true;
    }
  }
  return false;
}

int FolderList::FindFirst(const std::string& prefix) {
  return type_ahead_.FindFirst(Rows(), prefix);
}

int FolderList::FindCompletion(const std::string& prefix) {
  return type_ahead_.FindCompletion(Rows(), prefix);
}

ShownRows FolderList::Rows() const {
  const bool minima_fit = minima_ != nullptr && minima_->filter == filter_ && index_ != nullptr &&
                          index_->folded.size() == entries_->size();
  return {*entries_,
          visible_,
          sorted_,
          ordered_,
          index_.get(),
          lookup_.has_value() ? &*lookup_ : nullptr,
          minima_fit ? minima_.get() : nullptr};
}

}  // namespace posix_dialog
