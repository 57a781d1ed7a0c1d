// Candidates, their shared part, and the typed path's folder.
#include "core/list/completion.h"

#include <algorithm>
#include <utility>

#include "core/list/entry_order.h"
#include "core/list/folder_list.h"
#include "core/names/name_fold.h"
#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// How many leading bytes `a` and `b` share, byte for byte or with ASCII
// letter case aside; never inside a UTF-8 character, so that what is kept
// of `a` stays whole.
std::size_t CommonLength(const std::string& a, const std::string& b, bool folded) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() &&
         (folded ? AsciiLower(a[n]) == AsciiLower(b[n]) : a[n] == b[n])) {
    ++n;
  }
  while (n > 0 && n < a.size() && (static_cast<unsigned char>(a[n]) & 0xC0) == 0x80) --n;
  return n;
}

bool StartsWithFolded(const std::string& name, const std::string& folded_prefix) {
  if (IsAscii(name)) return StartsWithIgnoringCase(name, folded_prefix);
  return StartsWithIgnoringCase(FoldName(name), folded_prefix);
}

}  // namespace

CandidateFinder::CandidateFinder(std::string leaf, bool first_only)
    : leaf_(std::move(leaf)), folded_leaf_(FoldName(leaf_)), first_only_(first_only) {}

bool CandidateFinder::Consider(const FolderEntry& entry, int row) {
  if (StartsWith(entry.name, leaf_)) {
    exact_.push_back({&entry, row});
    return !first_only_;
  }
  if (exact_.empty() && !(first_only_ && !folded_.empty()) &&
      StartsWithFolded(entry.name, folded_leaf_)) {
    folded_.push_back({&entry, row});
  }
  return true;
}

std::vector<Candidate> CandidateFinder::Take() {
  return exact_.empty() ? std::move(folded_) : std::move(exact_);
}

std::string SharedCompletion(const std::string& leaf, const std::vector<Candidate>& candidates) {
  const std::string& first = candidates.front().entry->name;
  // Byte for byte while they agree as far as was typed: names that differ
  // in letter case are different files here.
  std::size_t length = first.size();
  for (const Candidate& candidate : candidates) {
    length = std::min(length, CommonLength(first, candidate.entry->name, false));
  }
  if (length < leaf.size()) {
    // They spell the typed part differently: as far as they agree with
    // case aside, in the first one's spelling.
    length = first.size();
    for (const Candidate& candidate : candidates) {
      length = std::min(length, CommonLength(first, candidate.entry->name, true));
    }
  }
  // Names that differ within the typed part in more than letter case (a
  // decomposed twin) agree on less than was typed: keep what was typed.
  if (length < leaf.size()) return leaf;
  std::string common = first.substr(0, length);
  if (candidates.size() == 1 && candidates.front().entry->is_folder) common += '/';
  return common;
}

std::string FolderPart(const std::string& text) {
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? "" : text.substr(0, slash + 1);
}

bool TypedFolder::Follow(const std::string& typed) {
  const std::string folder_text = FolderPart(typed);
  if (folder_text == text_) return false;
  text_ = folder_text;
  if (text_.empty() || text_ == listed_) return false;
  listed_.clear();
  entries_.reset();
  problem_.clear();
  return true;
}

bool TypedFolder::Take(const std::string& folder_text,
                       std::shared_ptr<const std::vector<FolderEntry>> entries,
                       std::string problem) {
  if (folder_text != text_ || text_.empty()) return false;
  listed_ = folder_text;
  entries_ = std::move(entries);
  problem_ = std::move(problem);
  return true;
}

std::vector<Candidate> FindCandidates(const FolderList& list, const TypedFolder& typed_folder,
                                      const std::string& leaf, bool first_only) {
  CandidateFinder finder(leaf, first_only);
  if (typed_folder.text().empty()) {
    for (std::size_t row = 0; row < list.size(); ++row) {
      if (!finder.Consider(list.row(row), static_cast<int>(row))) break;
    }
  } else if (const std::vector<FolderEntry>* entries = typed_folder.entries()) {
    for (const FolderEntry& entry : *entries) {
      if (list.filter().Shows(entry) && !finder.Consider(entry, -1)) break;
    }
  }
  std::vector<Candidate> found = finder.Take();
  if (typed_folder.text().empty() && !list.ordered()) {
    // Rows past the first ones are in the order read until the order is known.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
      return EntryLess(*a.entry, *b.entry);
    });
  }
  return found;
}

}  // namespace posix_dialog
