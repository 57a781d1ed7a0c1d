// Ordering a folder's entries for the list, and indexing them by name.
#include "core/list/entry_order.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>

#include "core/folders/natural_order.h"
#include "core/names/file_types.h"
#include "core/names/name_fold.h"
#include "core/names/path_text.h"
#include "core/support/ascii.h"
#include "wave/file_details.h"

namespace posix_dialog {
namespace {

// -1, 0 or 1 as `a` sorts before, with or after `b`; unknown values last.
template <typename T>
int CompareKnown(bool a_known, T a, bool b_known, T b) {
  if (a_known != b_known) return a_known ? -1 : 1;
  if (!a_known || a == b) return 0;
  return a < b ? -1 : 1;
}

// One entry as a sort sees it: its natural-order key kept beside it, so
// that most comparisons of a huge folder read neither the entries nor
// their names.
struct SortRow {
  NaturalKey key;
  std::uint32_t index;
  bool is_folder;
};

struct SortInputs {
  const EntryList& entries;
  const FactsTable* facts;

  const EntryFacts* FactsOf(std::uint32_t index) const {
    return facts != nullptr && index < facts->entries.size() ? &facts->entries[index] : nullptr;
  }
};

int CompareNames(const SortInputs& in, const SortRow& a, const SortRow& b) {
  if (!(a.key == b.key)) return a.key < b.key ? -1 : 1;
  const std::string& x = in.entries[a.index].name;
  const std::string& y = in.entries[b.index].name;
  if (NaturalLess(x, y)) return -1;
  return NaturalLess(y, x) ? 1 : 0;
}

int CompareSizes(const SortInputs& in, const SortRow& a, const SortRow& b) {
  const EntryFacts* x = in.FactsOf(a.index);
  const EntryFacts* y = in.FactsOf(b.index);
  return CompareKnown(x != nullptr && x->known, x != nullptr ? x->size : 0,
                      y != nullptr && y->known, y != nullptr ? y->size : 0);
}

int CompareTimes(const SortInputs& in, const SortRow& a, const SortRow& b) {
  const EntryFacts* x = in.FactsOf(a.index);
  const EntryFacts* y = in.FactsOf(b.index);
  return CompareKnown(x != nullptr && x->known, x != nullptr ? x->modified : 0,
                      y != nullptr && y->known, y != nullptr ? y->modified : 0);
}

int CompareLengths(const SortInputs& in, const SortRow& a, const SortRow& b) {
  const EntryFacts* x = in.FactsOf(a.index);
  const EntryFacts* y = in.FactsOf(b.index);
  return CompareKnown(x != nullptr && x->length >= 0, x != nullptr ? x->length : 0.0,
                      y != nullptr && y->length >= 0, y != nullptr ? y->length : 0.0);
}

struct SortRule {
  SortKey key;
  FactsNeeded needs;
  int (*compare)(const SortInputs& in, const SortRow& a, const SortRow& b);
};

// Every way the list sorts: a new one is a row here, a column that names its
// key in each front-end, and nothing else.
constexpr SortRule kSortRules[] = {
    {SortKey::kName, FactsNeeded::kNone, CompareNames},
    {SortKey::kSize, FactsNeeded::kMetadata, CompareSizes},
    {SortKey::kModified, FactsNeeded::kMetadata, CompareTimes},
    {SortKey::kLength, FactsNeeded::kContents, CompareLengths},
};

const SortRule& RuleOf(SortKey key) {
  for (const SortRule& rule : kSortRules) {
    if (rule.key == key) return rule;
  }
  return kSortRules[0];
}

bool IsUnknown(const EntryFacts* facts, SortKey key) {
  if (key == SortKey::kName) return false;
  if (facts == nullptr || !facts->known) return true;
  return key == SortKey::kLength && facts->length < 0;
}

}  // namespace

FactsNeeded FactsFor(SortKey key) { return RuleOf(key).needs; }

bool EntryLess(const FolderEntry& a, const FolderEntry& b) {
  if (a.is_folder != b.is_folder) return a.is_folder;
  return NaturalLess(a.name, b.name);
}

bool EntryFilter::Shows(const FolderEntry& entry) const {
  if (!show_hidden && entry.name[0] == '.') return false;
  return entry.is_folder || MatchesFileType(entry.name, patterns);
}

FactsTable ReadFacts(const std::string& folder, const EntryList& entries, FactsNeeded needed,
                     const FactsProgress& progress) {
  // Told every so many entries: often enough for a progress line, rarely
  // enough to cost nothing.
  constexpr std::size_t kTellEvery = 256;
  FactsTable facts;
  facts.level = needed;
  facts.entries.resize(entries.size());
  if (needed == FactsNeeded::kNone) return facts;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % kTellEvery == 0 && !progress(i)) break;
    // Folders sort apart and first: their contents are not worth a look.
    if (!entries[i].is_folder) {
      const std::string path = ChildPath(folder, entries[i].name);
      EntryFacts& entry = facts.entries[i];
      if (needed == FactsNeeded::kContents) {
        const common::FileDetails details = common::LoadFileDetails(path, false);
        entry.known = details.kind == common::FileFacts::kRegular;
        entry.size = details.size;
        entry.modified = details.modified;
        const std::optional<std::uint64_t> frames = common::LengthInFrames(details.format);
        if (details.read() && frames.has_value()) {
          entry.length = static_cast<double>(*frames) / details.format.sample_rate;
        }
      } else {
        const common::FileFacts file = common::ProbeFile(path);
        entry.known = file.kind == common::FileFacts::kRegular;
        entry.size = file.size;
        entry.modified = file.modified;
      }
    }
  }
  progress(entries.size());
  return facts;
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

OrderedEntries OrderEntries(const EntryList& entries, const FactsTable* facts, SortOrder sort,
                            EntryFilter filter) {
  const SortInputs in{entries, facts};
  std::vector<SortRow> rows(entries.size());
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    rows[i] = {NaturalKeyOf(entries[i].name), i, entries[i].is_folder};
  }
  const SortRule& rule = RuleOf(sort.key);
  std::sort(rows.begin(), rows.end(), [&](const SortRow& a, const SortRow& b) {
    if (a.is_folder != b.is_folder) return a.is_folder;
    // What is not known stays last either way round; it is not a value.
    const bool a_unknown = IsUnknown(in.FactsOf(a.index), sort.key);
    const bool b_unknown = IsUnknown(in.FactsOf(b.index), sort.key);
    if (a_unknown != b_unknown) return b_unknown;
    int by_key = rule.compare(in, a, b);
    if (sort.descending) by_key = -by_key;
    if (by_key != 0) return by_key < 0;
    return CompareNames(in, a, b) < 0;
  });
  OrderedEntries ordered;
  ordered.order.reserve(rows.size());
  for (const SortRow& row : rows) ordered.order.push_back(row.index);
  ordered.visible = PickShown(entries, ordered.order, filter);
  ordered.filter = std::move(filter);
  ordered.sort = sort;
  return ordered;
}

namespace {

// Bytes `from` to `from` + 7 of `text` as one number that orders as they
// do (ASCII letters lowered, with `lower`); past its end, zeros, which
// order first.
std::uint64_t Head(const std::string& text, std::size_t from, bool lower) {
  std::uint64_t head = 0;
  for (std::size_t i = from; i < from + sizeof(head); ++i) {
    const unsigned char byte = i >= text.size() ? 0
                               : lower          ? AsciiLower(text[i])
                                                : static_cast<unsigned char>(text[i]);
    head = head << 8 | byte;
  }
  return head;
}

// Entries 0..count-1 in the byte order of name(i) (ASCII case folded, with
// `lower`). Most names differ in their first sixteen bytes: compared as two
// numbers, and only on a tie as text, sorting a huge folder takes a
// fraction of whole comparisons' time.
std::vector<std::uint32_t> SortedByHead(
    std::size_t count, const std::function<const std::string&(std::uint32_t)>& name, bool lower) {
  struct Keyed {
    std::uint64_t head;
    std::uint64_t next;
    std::uint32_t entry;
  };
  std::vector<Keyed> keyed(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string& text = name(i);
    keyed[i] = {Head(text, 0, lower), Head(text, 8, lower), i};
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    return lower ? FoldedLess(name(a.entry), name(b.entry)) : name(a.entry) < name(b.entry);
  });
  std::vector<std::uint32_t> sorted(count);
  for (std::size_t i = 0; i < count; ++i) sorted[i] = keyed[i].entry;
  return sorted;
}

}  // namespace

const std::string& NameIndex::FoldedName(const EntryList& entries, std::uint32_t index) const {
  const auto found = folded_names.find(index);
  return found != folded_names.end() ? found->second : entries[index].name;
}

NameIndex IndexNames(const EntryList& entries) {
  NameIndex index;
  for (std::uint32_t i = 0; i < entries.size(); ++i) {
    if (!IsAscii(entries[i].name)) index.folded_names.emplace(i, FoldName(entries[i].name));
  }
  // ASCII letters fold as they are compared; the other names compare as
  // folded already, and lowering them again changes nothing.
  index.folded = SortedByHead(
      entries.size(),
      [&](std::uint32_t i) -> const std::string& { return index.FoldedName(entries, i); }, true);
  index.exact = SortedByHead(
      entries.size(), [&](std::uint32_t i) -> const std::string& { return entries[i].name; },
      false);
  // Twins fold alike, so they are neighbours by folded name; only names
  // that are not ASCII can be twins.
  for (std::size_t start = 0; start < index.folded.size();) {
    std::size_t end = start + 1;
    const std::string& folded = index.FoldedName(entries, index.folded[start]);
    while (end < index.folded.size() && index.FoldedName(entries, index.folded[end]) == folded) {
      ++end;
    }
    if (end - start > 1 && index.folded_names.count(index.folded[start]) != 0) {
      for (std::size_t i = start; i < end; ++i) {
        const std::string composed = ComposedName(entries[index.folded[i]].name);
        for (std::size_t j = start; j < end; ++j) {
          if (i != j && ComposedName(entries[index.folded[j]].name) == composed) {
            index.twins.push_back(index.folded[i]);
            break;
          }
        }
      }
    }
    start = end;
  }
  std::sort(index.twins.begin(), index.twins.end());
  return index;
}

}  // namespace posix_dialog
