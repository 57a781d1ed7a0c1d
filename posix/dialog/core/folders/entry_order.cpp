// Ordering a folder's entries for the list, and indexing them by name.
#include "core/folders/entry_order.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/folders/natural_order.h"
#include "core/names/file_types.h"
#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

// Every entry's index, sorted by `less`.
template <typename Less>
std::vector<std::uint32_t> SortedIndexes(const EntryList& entries, Less less) {
  std::vector<std::uint32_t> indexes(entries.size());
  std::iota(indexes.begin(), indexes.end(), 0u);
  std::sort(indexes.begin(), indexes.end(), [&entries, &less](std::uint32_t a, std::uint32_t b) {
    return less(entries[a], entries[b]);
  });
  return indexes;
}

}  // namespace

bool EntryLess(const FolderEntry& a, const FolderEntry& b) {
  if (a.is_folder != b.is_folder) return a.is_folder;
  return NaturalLess(a.name, b.name);
}

bool EntryFilter::Shows(const FolderEntry& entry) const {
  if (!show_hidden && entry.name[0] == '.') return false;
  return entry.is_folder || MatchesFileType(entry.name, patterns);
}

// Each entry is judged in the order read, which walks the entries' memory in
// order (on a huge folder, two to three times faster than following `order`
// through it), then picked out in `order`.
std::vector<std::size_t> PickShown(const EntryList& entries,
                                   const std::vector<std::uint32_t>& order,
                                   const EntryFilter& filter) {
  std::vector<bool> shown(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) shown[i] = filter.Shows(entries[i]);
  std::vector<std::size_t> visible;
  for (std::uint32_t index : order) {
    if (shown[index]) visible.push_back(index);
  }
  return visible;
}

OrderedEntries OrderEntries(const EntryList& entries, EntryFilter filter) {
  OrderedEntries ordered;
  ordered.order = SortedIndexes(entries, EntryLess);
  ordered.visible = PickShown(entries, ordered.order, filter);
  ordered.filter = std::move(filter);
  return ordered;
}

std::vector<std::uint32_t> IndexByName(const EntryList& entries) {
  return SortedIndexes(entries, [](const FolderEntry& a, const FolderEntry& b) {
    return FoldedLess(a.name, b.name);
  });
}

}  // namespace posix_dialog
