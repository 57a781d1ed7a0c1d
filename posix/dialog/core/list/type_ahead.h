// Type-ahead: the first row whose name starts with what the user typed.
// It costs the same on every folder size: before the full order is known
// it remembers what earlier searches learned; after, it asks the name
// index for the names that start so, and a table of minima for the first
// of their rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/list/entry_order.h"

namespace posix_dialog {

// An entry that no row shows.
constexpr std::uint32_t kNoRow = UINT32_MAX;

// Where each entry shows, and for each block of each name index the least
// row of its entries: the first row among the names sharing a beginning is
// found without looking at every one of them.
struct RowLookup {
  static constexpr std::size_t kBlock = 64;
  std::vector<std::uint32_t> row_of;      // each entry's row, or kNoRow
  std::vector<std::uint32_t> folded_min;  // per block of NameIndex::folded
  std::vector<std::uint32_t> exact_min;   // per block of NameIndex::exact
};

// Made once the order and the index are both known: O(entries).
RowLookup BuildRowLookup(const NameIndex& index, const std::vector<std::size_t>& visible,
                         std::size_t entry_count);

// Before the full order is known: for each block of each name index, its
// least entry (in EntryLess order) among those `filter` shows, so that the
// first match of a prefix is found without the order, reading one entry a
// block. The full order of a huge folder takes seconds; this takes one
// pass over the index.
struct EntryMinima {
  EntryFilter filter;
  std::vector<std::uint32_t> folded;  // per block of NameIndex::folded: an entry, or kNoRow
  std::vector<std::uint32_t> exact;   // per block of NameIndex::exact
};

// For a worker: O(entries).
EntryMinima BuildEntryMinima(const EntryList& entries, const NameIndex& index,
                             const EntryFilter& filter);

// The list as type-ahead reads it; the owner keeps it and may change it
// between searches, calling TypeAhead::Forget when the rows change.
struct ShownRows {
  const EntryList& entries;
  // Indexes into `entries`, one per row: the first `sorted` rows are in
  // their final place (they are the least entries, in EntryLess order); the
  // rest are too once `ordered`.
  const std::vector<std::size_t>& visible;
  std::size_t sorted;
  bool ordered;
  const NameIndex* index;   // once known, else null
  const RowLookup* lookup;  // once ordered and indexed, else null
  // Once indexed, for the rows as the filter now shows them; else null.
  const EntryMinima* minima;
};

class TypeAhead {
 public:
  // The first row of `rows` whose name starts with `prefix`, letter case
  // and Unicode normalization aside, or -1 for none. Remembers what it
  // learned about `rows`: a prefix that grows from one searched before
  // costs little.
  int FindFirst(const ShownRows& rows, const std::string& prefix);

  // The row a completion of `prefix` comes from: the first whose name starts
  // with `prefix` byte for byte, or, when none does, FindFirst's. Names that
  // differ only by letter case are different files, so the letters typed
  // stay as typed whenever an entry has them so. Remembers as FindFirst does.
  int FindCompletion(const ShownRows& rows, const std::string& prefix);

  // Forgets what earlier searches learned; the rows changed.
  void Forget();

 private:
  // What earlier searches of one kind learned: the prefix at the last jump
  // and the row it found, the last prefix that matched nothing, and, while
  // the order is not known, the rows past the first ones that the last
  // searched prefix matched.
  struct Memory {
    std::string jump_name;
    std::size_t jump_row = 0;
    std::string missed_name;
    std::string candidates_name;
    std::vector<std::size_t> candidates;
  };

  int Find(const ShownRows& rows, const std::string& prefix, bool exact, Memory* memory);
  static int FindBeforeOrder(const ShownRows& rows, const std::string& prefix, bool exact,
                             bool narrow, Memory* memory);
  static int FindByIndex(const ShownRows& rows, const std::string& prefix, bool exact);
  static int FindByMinima(const ShownRows& rows, const std::string& prefix, bool exact);

  Memory folded_;  // FindFirst's
  Memory exact_;   // FindCompletion's byte-for-byte searches
};

}  // namespace posix_dialog
