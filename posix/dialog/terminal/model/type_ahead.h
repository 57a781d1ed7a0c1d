// Type-ahead: the first row whose name starts with what the user typed,
// with a memory of earlier searches so that typing on stays cheap in a huge
// folder, whether its full order is known yet or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/folders/entry_order.h"

namespace posix_dialog::terminal {

// An entry that no row shows, in ShownRows::row_of.
constexpr std::uint32_t kNoRow = UINT32_MAX;

// The list as type-ahead reads it; the owner keeps it and may change it
// between searches, calling TypeAhead::Forget when the rows change.
struct ShownRows {
  const EntryList& entries;  // as listed
  // Indexes into `entries`, one per row: the first `sorted` rows are in
  // their final place (they are the least entries, in EntryLess order); the
  // rest are too once `ordered`.
  const std::vector<std::size_t>& visible;
  std::size_t sorted;
  bool ordered;
  const std::vector<std::uint32_t>& by_name;  // IndexByName of `entries`, or empty
  const std::vector<std::uint32_t>& row_of;   // each entry's row or kNoRow, once `ordered`
};

class TypeAhead {
 public:
  // The first row of `rows` whose name starts with `prefix`, ASCII letter
  // case aside, or -1 for none. Remembers what it learned about `rows`: a
  // prefix that grows from one searched before costs little.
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

  static int Find(const ShownRows& rows, const std::string& prefix, bool exact, Memory* memory);
  static int FindBeforeOrder(const ShownRows& rows, const std::string& prefix, bool exact,
                             bool narrow, Memory* memory);
  static int FindByName(const ShownRows& rows, const std::string& prefix, bool exact,
                        Memory* memory);

  Memory folded_;  // FindFirst's
  Memory exact_;   // FindCompletion's byte-for-byte searches
};

}  // namespace posix_dialog::terminal
