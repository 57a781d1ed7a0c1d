// A folder's entries in the order the list shows them: folders first, then
// names in natural order; the filter that picks the rows; and an index by
// name for type-ahead. Sorting a huge folder is slow, so these are meant
// for workers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"

namespace posix_dialog {

// Entries as read. A deque: a huge folder grows it without copying it.
using EntryList = std::deque<FolderEntry>;

// Which entries the list shows: folders always, files that match one of
// `patterns`, and dot entries only when asked for.
struct EntryFilter {
  bool show_hidden = false;
  std::vector<std::string> patterns;

  bool Shows(const FolderEntry& entry) const;
  bool operator==(const EntryFilter& other) const {
    return show_hidden == other.show_hidden && patterns == other.patterns;
  }
};

// A folder's full order, and the rows a filter shows in it.
struct OrderedEntries {
  std::vector<std::uint32_t> order;  // every entry: folders first, then natural order
  EntryFilter filter;
  std::vector<std::size_t> visible;  // the entries `filter` shows, in that order
};

// The list's row order: folders first, then names in natural order.
bool EntryLess(const FolderEntry& a, const FolderEntry& b);

// Slow on a huge folder: meant for a worker, so that the key loop only
// takes the result.
OrderedEntries OrderEntries(const EntryList& entries, EntryFilter filter);

// Every entry by name, ASCII letter case aside, byte by byte: names that
// share a beginning are neighbours here, which type-ahead looks up. For a
// worker too.
std::vector<std::uint32_t> IndexByName(const EntryList& entries);

// The entries `filter` shows, in `order`.
std::vector<std::size_t> PickShown(const EntryList& entries,
                                   const std::vector<std::uint32_t>& order,
                                   const EntryFilter& filter);

}  // namespace posix_dialog
