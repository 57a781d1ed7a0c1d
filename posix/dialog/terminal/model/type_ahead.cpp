// Type-ahead over the list's rows, before and after their full order is known.
#include "terminal/model/type_ahead.h"

#include <algorithm>
#include <utility>

#include "core/support/ascii.h"

namespace posix_dialog::terminal {
namespace {

// Matches of a prefix looked at one by one; more are left to a scan of the rows.
constexpr std::size_t kDirectMatches = 4096;

}  // namespace

void TypeAhead::Forget() {
  jump_name_.clear();
  missed_name_.clear();
  candidates_name_.clear();
  candidates_.clear();
}

int TypeAhead::FindFirst(const ShownRows& rows, const std::string& prefix) {
  const auto extends = [&prefix](const std::string& earlier) {
    return !earlier.empty() && prefix.compare(0, earlier.size(), earlier) == 0;
  };
  // What matches a longer prefix also matches its beginning: a prefix that
  // grew from one that matched nothing matches nothing, and one that grew
  // from the last jump's prefix cannot match before that jump's row. So
  // typing on costs the same in a huge folder as in a small one.
  if (extends(missed_name_)) return -1;
  if (rows.sorted < rows.visible.size()) {
    return FindFirstBeforeOrder(rows, prefix, extends(candidates_name_));
  }
  if (rows.ordered && !rows.by_name.empty()) {
    const int row = FindFirstByName(rows, prefix);
    if (row != -2) return row;
  }
  const std::size_t start = extends(jump_name_) ? jump_row_ : 0;
  for (std::size_t row = start; row < rows.visible.size(); ++row) {
    if (StartsWithIgnoringCase(rows.entries[rows.visible[row]].name, prefix)) {
      jump_name_ = prefix;
      jump_row_ = row;
      return static_cast<int>(row);
    }
  }
  missed_name_ = prefix;
  return -1;
}

// While the order past the first rows is not known yet. Those rows are the
// least entries, in order, so a match among them is the first; otherwise
// the first is the least of the other matches, looked for among the rows
// that a shorter prefix matched when `narrow`.
int TypeAhead::FindFirstBeforeOrder(const ShownRows& rows, const std::string& prefix, bool narrow) {
  const auto entry_at = [&rows](std::size_t row) -> const FolderEntry& {
    return rows.entries[rows.visible[row]];
  };
  for (std::size_t row = 0; row < rows.sorted; ++row) {
    if (StartsWithIgnoringCase(entry_at(row).name, prefix)) return static_cast<int>(row);
  }
  std::vector<std::size_t> matches;
  int best = -1;
  const auto consider = [&](std::size_t row) {
    const FolderEntry& entry = entry_at(row);
    if (!StartsWithIgnoringCase(entry.name, prefix)) return;
    matches.push_back(row);
    if (best < 0 || EntryLess(entry, entry_at(static_cast<std::size_t>(best)))) {
      best = static_cast<int>(row);
    }
  };
  if (narrow) {
    for (std::size_t row : candidates_) consider(row);
  } else {
    for (std::size_t row = rows.sorted; row < rows.visible.size(); ++row) consider(row);
  }
  candidates_ = std::move(matches);
  candidates_name_ = prefix;
  if (best < 0) missed_name_ = prefix;
  return best;
}

// Once the order is known, through the entries by name: the names that
// start with `prefix` follow one another there, so a prefix that matches
// nothing is known at once, and a few matches are looked at directly.
// Returns -2 when there are too many: a scan of the rows then meets one soon.
int TypeAhead::FindFirstByName(const ShownRows& rows, const std::string& prefix) {
  const auto name_of = [&rows](std::uint32_t index) -> const std::string& {
    return rows.entries[index].name;
  };
  const auto first =
      std::partition_point(rows.by_name.begin(), rows.by_name.end(),
                           [&](std::uint32_t index) { return FoldedLess(name_of(index), prefix); });
  const auto last = std::partition_point(first, rows.by_name.end(), [&](std::uint32_t index) {
    return StartsWithIgnoringCase(name_of(index), prefix);
  });
  if (static_cast<std::size_t>(last - first) > kDirectMatches) return -2;
  std::uint32_t best = kNoRow;
  for (auto at = first; at != last; ++at) best = std::min(best, rows.row_of[*at]);
  if (best == kNoRow) {
    missed_name_ = prefix;
    return -1;
  }
  jump_name_ = prefix;
  jump_row_ = best;
  return static_cast<int>(best);
}

}  // namespace posix_dialog::terminal
