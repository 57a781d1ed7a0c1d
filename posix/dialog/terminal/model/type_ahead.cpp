// Type-ahead over the list's rows, before and after their full order is known.
#include "terminal/model/type_ahead.h"

#include <algorithm>
#include <utility>

#include "core/support/ascii.h"

namespace posix_dialog::terminal {
namespace {

// Matches of a prefix looked at one by one; more are left to a scan of the rows.
constexpr std::size_t kDirectMatches = 4096;

bool Matches(const std::string& name, const std::string& prefix, bool exact) {
  return exact ? name.compare(0, prefix.size(), prefix) == 0 : StartsWithIgnoringCase(name, prefix);
}

}  // namespace

void TypeAhead::Forget() {
  folded_ = Memory();
  exact_ = Memory();
}

int TypeAhead::FindFirst(const ShownRows& rows, const std::string& prefix) {
  return Find(rows, prefix, false, &folded_);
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
    return FindBeforeOrder(rows, prefix, exact, extends(memory->candidates_name), memory);
  }
  if (rows.ordered && !rows.by_name.empty()) {
    const int row = FindByName(rows, prefix, exact, memory);
    if (row != -2) return row;
  }
  const std::size_t start = extends(memory->jump_name) ? memory->jump_row : 0;
  for (std::size_t row = start; row < rows.visible.size(); ++row) {
    if (Matches(rows.entries[rows.visible[row]].name, prefix, exact)) {
      memory->jump_name = prefix;
      memory->jump_row = row;
      return static_cast<int>(row);
    }
  }
  memory->missed_name = prefix;
  return -1;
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

// Once the order is known, through the entries by name: the names that
// start with `prefix`, letter case aside, follow one another there, so a
// prefix that matches nothing is known at once, and a few matches are
// looked at directly (those spelled exactly as `prefix` are among them).
// Returns -2 when there are too many: a scan of the rows then meets one soon.
int TypeAhead::FindByName(const ShownRows& rows, const std::string& prefix, bool exact,
                          Memory* memory) {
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
  for (auto at = first; at != last; ++at) {
    if (!exact || Matches(name_of(*at), prefix, true)) best = std::min(best, rows.row_of[*at]);
  }
  if (best == kNoRow) {
    memory->missed_name = prefix;
    return -1;
  }
  memory->jump_name = prefix;
  memory->jump_row = best;
  return static_cast<int>(best);
}

}  // namespace posix_dialog::terminal
