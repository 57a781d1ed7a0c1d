// The list every front-end shows: one folder's entries, their order (by any
// sort key), the filter that picks the rows, the index for type-ahead, and
// the selection, loaded and kept fresh on workers. A front-end draws its
// rows and says what the person did; it keeps no order, filter or
// selection of its own, and nothing here waits for the file system.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/list/entry_order.h"
#include "core/list/folder_loader.h"
#include "core/list/type_ahead.h"

namespace posix_dialog {

class FolderList {
 public:
  // Shows what `filter` picks, in natural name order to begin with; reads
  // through `source`, and signals `wakeup` whenever Take() has news.
  FolderList(EntryFilter filter, WakeupPtr wakeup,
             FolderSource source = FolderReader::DefaultSource());

  // --- Loading ---

  // Starts reading `folder` (absolute), which shows empty at once and fills
  // as entries arrive; nothing is selected, unless an entry named `select`
  // arrives (the folder the user came up from).
  void Open(std::string folder, std::string select = "");
  // Reads the folder again; the rows stay as they are until the new ones
  // are in order, then the selected entry stays selected.
  void Reread();
  // Takes what the workers have ready. Returns true when there is something
  // new to draw.
  bool Take();
  // Waits until the first read has news or `deadline` passes (false then):
  // a small folder shows whole in its first frame.
  bool WaitForNews(std::chrono::steady_clock::time_point deadline);
  // Call once the first frame of a read is out: the full order (which would
  // compete with drawing that frame) and the folder's watch start then.
  void FirstFrameShown();

  const std::string& folder() const { return folder_; }
  // The first read is still coming in: rows past the first ones are in the
  // order read until it ends.
  bool reading() const { return reading_; }
  // Some work for the folder is under way or due.
  bool busy() const { return loader_.busy() || order_pending_; }
  // Why the folder could not be read, whole or in part ("Cannot read this
  // folder: Permission denied"); empty when it was.
  const std::string& problem() const { return problem_; }
  // Entries read so far, hidden and filtered ones included.
  std::size_t entry_count() const { return entries_->size(); }
  // Files (names in the folder) whose contents changed since asked last:
  // what was read of them is stale.
  std::set<std::string> TakeChangedFiles();

  int watch_descriptor() const { return loader_.watch_descriptor(); }
  std::optional<std::chrono::steady_clock::time_point> next_deadline() const {
    return loader_.next_deadline();
  }

  // --- Rows ---

  std::size_t size() const { return visible_.size(); }
  const FolderEntry& row(std::size_t row) const { return (*entries_)[visible_[row]]; }
  // Another entry's name looks the same as this row's (composed alike,
  // stored in other bytes): a front-end shows the difference.
  bool IsTwin(std::size_t row) const;

  // --- Filter ---

  const EntryFilter& filter() const { return filter_; }
  // Shows what `filter` picks; the selected entry stays selected if shown.
  void SetFilter(EntryFilter filter);

  // --- Order ---

  // The order asked for; the rows show it once !sorting().
  const SortOrder& sort() const { return sort_; }
  // The order the rows show now.
  const SortOrder& shown_sort() const { return shown_sort_; }
  // Orders the rows by `sort`, on a worker (reading first what it needs of
  // every file); the rows keep their order until then, and keys go on
  // working meanwhile.
  void SetSort(SortOrder sort);
  // The rows are not in the order asked for yet: it is being made.
  bool sorting() const { return sort_ != shown_sort_; }
  // While sorting() reads files: how many are read, of how many.
  std::pair<std::size_t, std::size_t> sort_progress() const { return loader_.order_progress(); }
  // Every row is in its final place.
  bool ordered() const { return ordered_; }
  // The names are indexed: from then on a prefix's first row is found at the
  // same cost on every folder size, ordered or not (for the order asked).
  bool indexed() const { return index_ != nullptr; }

  // --- Selection ---

  // The selected row, or -1 when nothing is selected.
  int selected() const { return selected_; }
  // Selects `row`, clamped to the rows (nothing when there are none).
  void Select(int row);
  void ClearSelection() { selected_ = -1; }
  // Selects the row named `name` exactly; false, selection unchanged, when
  // there is none.
  bool SelectName(const std::string& name);

  // --- Finding rows by name ---

  // The first row whose name starts with `prefix`, letter case and Unicode
  // normalization aside; -1 for none. Costs the same on every folder size.
  int FindFirst(const std::string& prefix);
  // The row a completion of `prefix` comes from: the first spelled as
  // typed, else FindFirst's.
  int FindCompletion(const std::string& prefix);

 private:
  void Reset(std::shared_ptr<EntryList> entries);
  void AddEntries(std::vector<FolderEntry> batch);
  void AdoptOrder(FolderLoader::Ordered ordered);
  void AdoptIndex(std::shared_ptr<const NameIndex> index);
  void Refilter();
  void Place(std::size_t index);
  void SelectEntry(std::size_t index);
  void Relookup();
  std::size_t SelectedEntry() const;
  ShownRows Rows() const;

  FolderLoader loader_;
  std::string folder_;
  EntryFilter filter_;
  SortOrder sort_;
  SortOrder shown_sort_;
  std::string problem_;

  std::shared_ptr<EntryList> entries_;  // as listed
  // Indexes into entries_ that pass the filter: the first sorted_ rows are
  // in their final place (folders first, natural order); the rest are too
  // once ordered_.
  std::vector<std::size_t> visible_;
  std::size_t sorted_ = 0;
  std::vector<std::uint32_t> order_;  // every entry's place, once ordered_
  bool ordered_ = false;
  std::shared_ptr<const FactsTable> facts_;    // of entries_, as far as a sort read them
  std::shared_ptr<const NameIndex> index_;     // of entries_, once indexed
  std::shared_ptr<const EntryMinima> minima_;  // with the index, for the filter it was made for
  std::optional<RowLookup> lookup_;            // once ordered and indexed
  bool reading_ = false;
  bool order_pending_ = false;  // the first read is in: order once its frame is out
  bool watch_pending_ = false;
  std::string pending_select_;  // selected once it arrives
  int selected_ = -1;
  TypeAhead type_ahead_;  // forgets whenever the rows change
  std::set<std::string> changed_;
};

}  // namespace posix_dialog
