// A folder's entries in the order the list shows them, the filter that
// picks its rows, and an index by name for type-ahead. Every sort key is
// one row of one table (entry_order.cpp): how it compares two entries and
// what it must know of each file first. Sorting a huge folder is slow, so
// these are meant for workers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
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

// What the list can be sorted by. Folders come first whatever the order.
enum class SortKey { kName, kSize, kModified, kLength };

struct SortOrder {
  SortKey key = SortKey::kName;
  bool descending = false;

  bool operator==(const SortOrder& other) const {
    return key == other.key && descending == other.descending;
  }
  bool operator!=(const SortOrder& other) const { return !(*this == other); }
};

// What a sort must know of each file before it can compare them.
enum class FactsNeeded {
  kNone,      // the names say it all
  kMetadata,  // the file system's metadata (a stat)
  kContents,  // the file's header (its WAVE format)
};
FactsNeeded FactsFor(SortKey key);

// What is known of one entry's file for sorting. Unknown values sort after
// known ones, either way round.
struct EntryFacts {
  bool known = false;  // the file could be looked at
  std::uint64_t size = 0;
  std::time_t modified = 0;
  double length = -1;  // seconds; below 0 when the file does not tell
};

// The facts of every entry of one EntryList, index-aligned with it, read as
// far as `level`.
struct FactsTable {
  FactsNeeded level = FactsNeeded::kNone;
  std::vector<EntryFacts> entries;
};

// Told how many entries are done now and then; returns false to stop.
using FactsProgress = std::function<bool(std::size_t done)>;

// Reads the facts `needed` of every entry of `entries` in `folder`. Stops
// early, leaving the rest unknown, when `progress` says so. For a worker:
// it stats (and may read) every file.
FactsTable ReadFacts(const std::string& folder, const EntryList& entries, FactsNeeded needed,
                     const FactsProgress& progress);

// A folder's full order, and the rows a filter shows in it.
struct OrderedEntries {
  std::vector<std::uint32_t> order;  // every entry, in `sort` order
  EntryFilter filter;
  SortOrder sort;
  std::vector<std::size_t> visible;  // the entries `filter` shows, in that order
};

// The list's default row order: folders first, then names in natural order.
bool EntryLess(const FolderEntry& a, const FolderEntry& b);

// `entries` in `sort` order, folders first, ties in natural name order.
// `facts` (of these entries) is read for any key but the name; null facts
// sort as unknown. Slow on a huge folder: for a worker.
OrderedEntries OrderEntries(const EntryList& entries, const FactsTable* facts, SortOrder sort,
                            EntryFilter filter);

// The entries `filter` shows, in `order`.
std::vector<std::size_t> PickShown(const EntryList& entries,
                                   const std::vector<std::uint32_t>& order,
                                   const EntryFilter& filter);

// Every entry by name, for type-ahead and completion: names that share a
// beginning are neighbours in each index.
struct NameIndex {
  std::vector<std::uint32_t> folded;  // by FoldName (case and normalization aside)
  std::vector<std::uint32_t> exact;   // byte by byte
  // FoldName of the names that are not plain ASCII (the others fold by
  // lowering A-Z, done as they are compared).
  std::unordered_map<std::uint32_t, std::string> folded_names;
  // Entries whose composed (NFC) name another entry shares in other bytes:
  // twins that look the same on screen. Sorted.
  std::vector<std::uint32_t> twins;

  // The name of entry `index` as `folded` orders it.
  const std::string& FoldedName(const EntryList& entries, std::uint32_t index) const;
};

// For a worker too.
NameIndex IndexNames(const EntryList& entries);

}  // namespace posix_dialog
