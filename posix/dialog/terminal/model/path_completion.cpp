// Candidates, their shared part, and the typed path's folder.
#include "terminal/model/path_completion.h"

#include <utility>

#include "core/support/ascii.h"

namespace posix_dialog::terminal {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// How many leading bytes `a` and `b` share.
std::size_t CommonLength(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

CandidateFinder::CandidateFinder(std::string leaf, bool first_only)
    : leaf_(std::move(leaf)), first_only_(first_only) {}

// Returns false to end the search: with first_only_, the first match in the case typed settles it.
// A match in other case does not, since a later exact one would still win.
bool CandidateFinder::Consider(const FolderEntry& entry, int row) {
  if (StartsWith(entry.name, leaf_)) {
    // Keeps a pointer to the entry, so the entries must outlive the candidates.
    exact_.push_back({&entry, row});
    return !first_only_;
  }
  if (exact_.empty() && !(first_only_ && !folded_.empty()) &&
      StartsWithIgnoringCase(entry.name, leaf_)) {
    folded_.push_back({&entry, row});
  }
  return true;
}

std::vector<Candidate> CandidateFinder::Take() {
  return exact_.empty() ? std::move(folded_) : std::move(exact_);
}

// `candidates` must not be empty, and each name must match `leaf`, letter case aside.
std::string SharedCompletion(const std::string& leaf, const std::vector<Candidate>& candidates) {
  std::string common = candidates.front().entry->name;
  for (const Candidate& candidate : candidates) {
    common.resize(CommonLength(common, candidate.entry->name));
  }
  // Names that differ in case within the leaf share too little: for "kI", "Kick1.wav" and
  // "kick2.wav" share nothing, but their tails share "ck", giving "kIck".
  if (common.size() < leaf.size()) {
    std::string tail = candidates.front().entry->name.substr(leaf.size());
    for (const Candidate& candidate : candidates) {
      tail.resize(CommonLength(tail, candidate.entry->name.substr(leaf.size())));
    }
    common = leaf + tail;
  }
  if (candidates.size() == 1 && candidates.front().entry->is_folder) common += '/';
  return common;
}

std::string FolderPart(const std::string& text) {
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? "" : text.substr(0, slash + 1);
}

bool TypedFolder::Follow(const std::string& typed) {
  const std::string folder_text = FolderPart(typed);
  // Also false while the listing is awaited, so typing on in one folder asks once.
  if (folder_text == text_) return false;
  text_ = folder_text;
  // An emptied folder part leaves the listing in place, so going from "sub/" to "" and back needs
  // no new read.
  if (text_.empty() || text_ == listed_) return false;
  listed_.clear();
  entries_.reset();
  problem_.clear();
  return true;
}

bool TypedFolder::Take(const std::string& folder_text,
                       std::shared_ptr<const std::vector<FolderEntry>> entries,
                       std::string problem) {
  // Drops a listing that arrives after the field moved to another folder.
  if (folder_text != text_ || text_.empty()) return false;
  // Set even when there is a problem, so a failed folder is not asked for again on return from an
  // empty folder part.
  listed_ = folder_text;
  entries_ = std::move(entries);
  problem_ = std::move(problem);
  return true;
}

}  // namespace posix_dialog::terminal
