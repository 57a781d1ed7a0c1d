// Type-ahead over the list's rows, before and after their full order is known.
#include "core/list/type_ahead.h"

#include <algorithm>
#include <utility>

#include "core/names/name_fold.h"
#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

// `name` starts with `prefix`: byte for byte, or, folded, with `prefix`
// already folded.
bool Matches(const std::string& name, const std::string& prefix, bool exact) {
  if (exact) return name.compare(0, prefix.size(), prefix) == 0;
  if (IsAscii(name)) return StartsWithIgnoringCase(name, prefix);
  return StartsWithIgnoringCase(FoldName(name), prefix);
}

// The least of `mins` over the index positions [first, last), reading
// whole blocks from their minimum and the partial ones entry by entry.
std::uint32_t LeastRow(const std::vector<std::uint32_t>& index,
                       const std::vector<std::uint32_t>& block_min,
                       const std::vector<std::uint32_t>& row_of, std::size_t first,
                       std::size_t last) {
  constexpr std::size_t kBlock = RowLookup::kBlock;
  std::uint32_t best = kNoRow;
  std::size_t at = first;
  while (at < last && at % kBlock != 0) best = std::min(best, row_of[index[at++]]);
  while (at + kBlock <= last) {
    best = std::min(best, block_min[at / kBlock]);
    at += kBlock;
  }
  while (at < last) best = std::min(best, row_of[index[at++]]);
  return best;
}

std::vector<std::uint32_t> BlockMinima(const std::vector<std::uint32_t>& index,
                                       const std::vector<std::uint32_t>& row_of) {
  std::vector<std::uint32_t> minima((index.size() + RowLookup::kBlock - 1) / RowLookup::kBlock,
                                    kNoRow);
  for (std::size_t i = 0; i < index.size(); ++i) {
    std::uint32_t& least = minima[i / RowLookup::kBlock];
    least = std::min(least, row_of[index[i]]);
  }
  return minima;
}

}  // namespace

RowLookup BuildRowLookup(const NameIndex& index, const std::vector<std::size_t>& visible,
                         std::size_t entry_count) {
  RowLookup lookup;
  lookup.row_of.assign(entry_count, kNoRow);
  for (std::size_t row = 0; row < visible.size(); ++row) {
    lookup.row_of[visible[row]] = static_cast<std::uint32_t>(row);
  }
  lookup.folded_min = BlockMinima(index.folded, lookup.row_of);
  lookup.exact_min = BlockMinima(index.exact, lookup.row_of);
  return lookup;
}

// One pass over each index, a block at a time.
EntryMinima BuildEntryMinima(const EntryList& entries, const NameIndex& index,
                             const EntryFilter& filter) {
  const auto minima = [&](const std::vector<std::uint32_t>& by) {
    std::vector<std::uint32_t> least((by.size() + RowLookup::kBlock - 1) / RowLookup::kBlock,
                                     kNoRow);
    for (std::size_t i = 0; i < by.size(); ++i) {
      const FolderEntry& entry = entries[by[i]];
      if (!filter.Shows(entry)) continue;
      std::uint32_t& best = least[i / RowLookup::kBlock];
      if (best == kNoRow || EntryLess(entry, entries[best])) best = by[i];
    }
    return least;
  };
  return {filter, minima(index.folded), minima(index.exact)};
}

void TypeAhead::Forget() {
  folded_ = Memory();
  exact_ = Memory();
}

int TypeAhead::FindFirst(const ShownRows& rows, const std::string& prefix) {
  return Find(rows, FoldName(prefix), false, &folded_);
}

int TypeAhead::FindCompletion(const ShownRows& rows, const std::string& prefix) {
  const int row = Find(rows, prefix, true, &exact_);
  return row >= 0 ? row : FindFirst(rows, prefix);
}

int TypeAhead::Find(const ShownRows& rows, const std::string& prefix, bool exact, Memory* memory) {
  const auto extends = [&prefix](const std::string& earlier) {
    return !earlier.empty() && prefix.compare(0, earlier.size(), earlier) == 0;
  };
  // What matches a longer prefix also matches its beginning: a prefix that
  // grew from one that matched nothing matches nothing, and one that grew
  // from the last jump's prefix cannot match before that jump's row. So
  // typing on costs the same in a huge folder as in a small one.
  if (extends(memory->missed_name)) return -1;
  if (rows.sorted < rows.visible.size()) {
    if (rows.index != nullptr && rows.minima != nullptr) {
      const int row = FindByMinima(rows, prefix, exact);
      if (row < 0) memory->missed_name = prefix;
      return row;
    }
    return FindBeforeOrder(rows, prefix, exact, extends(memory->candidates_name), memory);
  }
  int row = -1;
  if (rows.ordered && rows.index != nullptr && rows.lookup != nullptr) {
    row = FindByIndex(rows, prefix, exact);
  } else {
    const std::size_t start = extends(memory->jump_name) ? memory->jump_row : 0;
    for (std::size_t at = start; at < rows.visible.size() && row < 0; ++at) {
      if (Matches(rows.entries[rows.visible[at]].name, prefix, exact)) row = static_cast<int>(at);
    }
  }
  if (row < 0) {
    memory->missed_name = prefix;
  } else {
    memory->jump_name = prefix;
    memory->jump_row = static_cast<std::size_t>(row);
  }
  return row;
}

// While the order past the first rows is not known yet. Those rows are the
// least entries, in order, so a match among them is the first; otherwise
// the first is the least of the other matches, looked for among the rows
// that a shorter prefix matched when `narrow`.
int TypeAhead::FindBeforeOrder(const ShownRows& rows, const std::string& prefix, bool exact,
                               bool narrow, Memory* memory) {
  const auto entry_at = [&rows](std::size_t row) -> const FolderEntry& {
    return rows.entries[rows.visible[row]];
  };
  for (std::size_t row = 0; row < rows.sorted; ++row) {
    if (Matches(entry_at(row).name, prefix, exact)) return static_cast<int>(row);
  }
  std::vector<std::size_t> matches;
  int best = -1;
  const auto consider = [&](std::size_t row) {
    const FolderEntry& entry = entry_at(row);
    if (!Matches(entry.name, prefix, exact)) return;
    matches.push_back(row);
    if (best < 0 || EntryLess(entry, entry_at(static_cast<std::size_t>(best)))) {
      best = static_cast<int>(row);
    }
  };
  if (narrow) {
    for (std::size_t row : memory->candidates) consider(row);
  } else {
    for (std::size_t row = rows.sorted; row < rows.visible.size(); ++row) consider(row);
  }
  memory->candidates = std::move(matches);
  memory->candidates_name = prefix;
  if (best < 0) memory->missed_name = prefix;
  return best;
}

// Once the index is known but not the order: the names that start with
// `prefix` follow one another in the index, and their least entry is the
// least of their blocks' least entries (and of the entries of the blocks
// the range cuts), whether they are ten or a million. Then its row.
int TypeAhead::FindByMinima(const ShownRows& rows, const std::string& prefix, bool exact) {
  const NameIndex& index = *rows.index;
  const std::vector<std::uint32_t>& by = exact ? index.exact : index.folded;
  const std::vector<std::uint32_t>& block_min = exact ? rows.minima->exact : rows.minima->folded;
  const auto name_of = [&](std::uint32_t entry) -> const std::string& {
    return exact ? rows.entries[entry].name : index.FoldedName(rows.entries, entry);
  };
  const std::size_t first = static_cast<std::size_t>(
      std::partition_point(by.begin(), by.end(),
                           [&](std::uint32_t entry) {
                             return exact ? name_of(entry) < prefix
                                          : FoldedLess(name_of(entry), prefix);
                           }) -
      by.begin());
  const std::size_t last = static_cast<std::size_t>(
      std::partition_point(by.begin() + static_cast<std::ptrdiff_t>(first), by.end(),
                           [&](std::uint32_t entry) {
                             return exact ? name_of(entry).compare(0, prefix.size(), prefix) == 0
                                          : StartsWithIgnoringCase(name_of(entry), prefix);
                           }) -
      by.begin());
  std::uint32_t best = kNoRow;
  const auto consider = [&](std::uint32_t entry) {
    if (entry == kNoRow) return;
    if (best == kNoRow || EntryLess(rows.entries[entry], rows.entries[best])) best = entry;
  };
  constexpr std::size_t kBlock = RowLookup::kBlock;
  std::size_t at = first;
  for (; at < last && at % kBlock != 0; ++at) {
    if (rows.minima->filter.Shows(rows.entries[by[at]])) consider(by[at]);
  }
  for (; at + kBlock <= last; at += kBlock) consider(block_min[at / kBlock]);
  for (; at < last; ++at) {
    if (rows.minima->filter.Shows(rows.entries[by[at]])) consider(by[at]);
  }
  if (best == kNoRow) return -1;
  // Its row: a plain look for a number, cheaper than any map made for it.
  const auto row = std::find(rows.visible.begin(), rows.visible.end(), best);
  return row == rows.visible.end() ? -1 : static_cast<int>(row - rows.visible.begin());
}

// Once the order and the index are known: the names that start with
// `prefix` follow one another in the index, and the least row among them
// is read off the block minima, whether they are ten or a million.
int TypeAhead::FindByIndex(const ShownRows& rows, const std::string& prefix, bool exact) {
  const NameIndex& index = *rows.index;
  const std::vector<std::uint32_t>& by = exact ? index.exact : index.folded;
  const auto name_of = [&](std::uint32_t entry) -> const std::string& {
    return exact ? rows.entries[entry].name : index.FoldedName(rows.entries, entry);
  };
  const auto first = std::partition_point(by.begin(), by.end(), [&](std::uint32_t entry) {
    return exact ? name_of(entry) < prefix : FoldedLess(name_of(entry), prefix);
  });
  const auto last = std::partition_point(first, by.end(), [&](std::uint32_t entry) {
    return exact ? name_of(entry).compare(0, prefix.size(), prefix) == 0
                 : StartsWithIgnoringCase(name_of(entry), prefix);
  });
  const std::uint32_t best = LeastRow(
      by, exact ? rows.lookup->exact_min : rows.lookup->folded_min, rows.lookup->row_of,
      static_cast<std::size_t>(first - by.begin()), static_cast<std::size_t>(last - by.begin()));
  return best == kNoRow ? -1 : static_cast<int>(best);
}

}  // namespace posix_dialog
