// Completion of a typed name, for every front-end: the entries that
// complete it, the part they share, and the folder a typed path names
// ("sub/" of "sub/it"), whose listing the candidates then come from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"

namespace posix_dialog {

class FolderList;

// An entry that completes a name; `row` is its row in the list, or -1 when
// it comes from another folder's listing. It points into the list or the
// listing: use it before either changes.
struct Candidate {
  const FolderEntry* entry;
  int row;
};

// Collects, in the order considered, the entries that start with `leaf`:
// those spelled as typed, or, when there are none, those that match with
// letter case and Unicode normalization aside, so that the letters typed
// change only when no entry has them so. With `first_only`, only the first
// of them (considered in list order).
class CandidateFinder {
 public:
  CandidateFinder(std::string leaf, bool first_only);
  // False once nothing more is wanted.
  bool Consider(const FolderEntry& entry, int row);
  std::vector<Candidate> Take();

 private:
  std::string leaf_;
  std::string folded_leaf_;
  bool first_only_;
  std::vector<Candidate> exact_, folded_;
};

// What Tab completes `leaf` to: the first candidate's name (the one the
// field offers) as far as every candidate agrees with it, byte for byte;
// when they spell the typed part differently, as far as they agree with
// letter case aside. Always in that candidate's own spelling, never a mix
// that names nothing ("SN" with snare.WAV and Snare2.wav gives "snare").
// A lone folder gets its '/'. `candidates` is not empty.
std::string SharedCompletion(const std::string& leaf, const std::vector<Candidate>& candidates);

// The folder part of a typed path, up to its last '/'; empty for a name.
std::string FolderPart(const std::string& text);

// The folder a typed path names, and its listing once it comes.
class TypedFolder {
 public:
  // Follows the typed text; true when the folder it names (text()) is new
  // and must be listed.
  bool Follow(const std::string& typed);
  // Takes the listing of `folder_text` (`problem` says why it has no
  // entries, or is empty); false, and ignored, unless the typed text still
  // names that folder.
  bool Take(const std::string& folder_text, std::shared_ptr<const std::vector<FolderEntry>> entries,
            std::string problem);
  // Forgets the folder and its listing: another folder shows, or this one
  // is read again.
  void Reset() { *this = TypedFolder(); }

  // The folder part of the typed text; empty for a bare name.
  const std::string& text() const { return text_; }
  bool listed() const { return !text_.empty() && listed_ == text_; }
  // The last folder listed, its entries, and why there are none.
  const std::string& listed_text() const { return listed_; }
  const std::vector<FolderEntry>* entries() const { return entries_.get(); }
  const std::string& problem() const { return problem_; }

 private:
  std::string text_;
  std::string listed_;
  std::shared_ptr<const std::vector<FolderEntry>> entries_;
  std::string problem_;
};

// The entries that complete `leaf` (CandidateFinder's rule), in the list's
// order: from the list's rows for a bare name, else from the listing of the
// folder `typed_folder` names, as the list's filter shows them.
std::vector<Candidate> FindCandidates(const FolderList& list, const TypedFolder& typed_folder,
                                      const std::string& leaf, bool first_only);

}  // namespace posix_dialog
