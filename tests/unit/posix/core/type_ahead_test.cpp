// Type-ahead over the list's rows: the same answers whatever is known of
// their order, and through its memory of earlier prefixes.
#include "core/list/type_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/names/name_fold.h"
#include "core/support/ascii.h"

namespace {

using posix_dialog::EntryList;
using posix_dialog::FolderEntry;
using posix_dialog::NameIndex;
using posix_dialog::RowLookup;
using posix_dialog::ShownRows;
using posix_dialog::TypeAhead;

// Thousands of names share "take", and thousands more "z", whose first
// row lies deep down the list; files hidden by the filter are in the index
// but on no row. Some names differ only by letter case, one of them far
// down the rows past thousands of other-case matches; one is stored
// decomposed (as files made on macOS are) and is found by its composed
// spelling too.
EntryList Entries() {
  EntryList entries;
  for (int i = 0; i < 5000; ++i) entries.push_back({"take" + std::to_string(i) + ".wav", false});
  for (int i = 0; i < 5000; ++i) entries.push_back({"z" + std::to_string(i) + ".wav", false});
  for (const char* name : {"Take folder", "sub", "Samples"}) entries.push_back({name, true});
  for (const char* name :
       {".hidden.wav", "notes.txt", "zz9.wav", "zz10.wav", "B.WAV", "TAKE4999x.wav", "KICK.wav",
        "Kick.wav", "kick.wav", "A.WAV", "a.wav", "kick2.WAV", "HIDDEN.wav", ".Hidden.wav",
        "cafe\xcc\x81 loop.wav", "\xc3\x89t\xc3\xa9.wav"}) {
    entries.push_back({name, false});
  }
  std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
  return entries;
}

// The rows at each stage of a read: only the first rows in order (the rest
// as read), every row in order, and the index of names on top.
struct Stage {
  const char* what;
  std::vector<std::size_t> visible;
  std::size_t sorted;
  bool ordered;
  std::optional<NameIndex> index;
  std::optional<RowLookup> lookup;
  std::optional<posix_dialog::EntryMinima> minima;

  ShownRows Rows(const EntryList& entries) const {
    return {entries,
            visible,
            sorted,
            ordered,
            index ? &*index : nullptr,
            lookup ? &*lookup : nullptr,
            minima ? &*minima : nullptr};
  }
};

std::vector<Stage> Stages(const EntryList& entries) {
  const posix_dialog::OrderedEntries ordered =
      posix_dialog::OrderEntries(entries, nullptr, {}, {false, {"*.wav"}});
  std::vector<std::size_t> reading = ordered.visible;
  std::shuffle(reading.begin() + 20, reading.end(), std::mt19937(11));
  const NameIndex index = posix_dialog::IndexNames(entries);
  std::vector<Stage> stages;
  stages.push_back(
      {"first rows in order", reading, 20, false, std::nullopt, std::nullopt, std::nullopt});
  // The index comes before the order on a huge folder.
  stages.push_back({"first rows in order, indexed", reading, 20, false, index, std::nullopt,
                    posix_dialog::BuildEntryMinima(entries, index, {false, {"*.wav"}})});
  stages.push_back({"ordered", ordered.visible, ordered.visible.size(), true, std::nullopt,
                    std::nullopt, std::nullopt});
  stages.push_back({"ordered and indexed", ordered.visible, ordered.visible.size(), true, index,
                    posix_dialog::BuildRowLookup(index, ordered.visible, entries.size()),
                    std::nullopt});
  return stages;
}

// The first row that a plain look down the rows finds, or "(none)".
std::string FirstMatch(const EntryList& entries, const Stage& full, const std::string& prefix,
                       bool exact) {
  const std::string folded = posix_dialog::FoldName(prefix);
  for (std::size_t index : full.visible) {
    const std::string& name = entries[index].name;
    if (exact ? name.compare(0, prefix.size(), prefix) == 0
              : posix_dialog::FoldName(name).compare(0, folded.size(), folded) == 0) {
      return name;
    }
  }
  return "(none)";
}

// Both searches on one object, so that neither's memory misleads the other.
TEST(TypeAheadTest, FindsTheFirstMatchWhateverIsKnownOfTheOrder) {
  const EntryList entries = Entries();
  const std::vector<Stage> stages = Stages(entries);
  const Stage& full = stages[2];
  // Typed one after another: growing, shrinking, missing, growing past a
  // miss, and letter case that some entries have and others lack.
  const char* const prefixes[] = {"t",
                                  "ta",
                                  "take",
                                  "take1",
                                  "take12",
                                  "take1",
                                  "TAKE2",
                                  "take29990",
                                  "take299901",
                                  "take2",
                                  "take49",
                                  "TAKE",
                                  "TAKE4",
                                  "TAKE49",
                                  "Tak",
                                  "s",
                                  "sa",
                                  "su",
                                  "b",
                                  ".h",
                                  ".H",
                                  "H",
                                  "h",
                                  "n",
                                  "zz",
                                  "zz1",
                                  "x",
                                  "k",
                                  "K",
                                  "KI",
                                  "Ki",
                                  "kick",
                                  "Kick",
                                  "KICK",
                                  "kI",
                                  "kick2",
                                  "KICK2",
                                  "kick2.",
                                  "kick2.w",
                                  "a",
                                  "A",
                                  "a.",
                                  "A.w",
                                  "A.W",
                                  "z",
                                  "z4",
                                  "z4999",
                                  "zz",
                                  "caf",
                                  "caf\xc3\xa9",
                                  "CAF\xc3\x89 l",
                                  "\xc3\xa9",
                                  "\xc3\x89t\xc3\xa9"};
  for (const Stage& stage : stages) {
    TypeAhead type_ahead;
    for (const std::string prefix : prefixes) {
      const auto name_at = [&](int row) {
        return row < 0 ? "(none)" : entries[stage.visible[static_cast<std::size_t>(row)]].name;
      };
      EXPECT_EQ(name_at(type_ahead.FindFirst(stage.Rows(entries), prefix)),
                FirstMatch(entries, full, prefix, false))
          << stage.what << ", " << prefix;
      // A completion keeps the letters typed whenever an entry has them so.
      std::string completion = FirstMatch(entries, full, prefix, true);
      if (completion == "(none)") completion = FirstMatch(entries, full, prefix, false);
      EXPECT_EQ(name_at(type_ahead.FindCompletion(stage.Rows(entries), prefix)), completion)
          << stage.what << ", completing " << prefix;
    }
  }
}

TEST(TypeAheadTest, ForgetsWhatItLearnedWhenTheRowsChange) {
  EntryList entries = {{"a.wav", false}, {"b.wav", false}};
  std::vector<std::size_t> visible = {0, 1};
  const ShownRows rows{entries, visible, 1, false, nullptr, nullptr, nullptr};
  TypeAhead type_ahead;
  EXPECT_EQ(type_ahead.FindFirst(rows, "c"), -1);
  entries.push_back({"c.wav", false});  // arrives while the folder is read
  visible.push_back(2);
  type_ahead.Forget();
  EXPECT_EQ(type_ahead.FindFirst(rows, "c.w"), 2);
}

}  // namespace
