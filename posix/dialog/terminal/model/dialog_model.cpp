// Key handling of the terminal Open dialog.
#include "terminal/model/dialog_model.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "core/names/file_types.h"
#include "core/names/pasted_path.h"
#include "core/request/confirmation.h"
#include "terminal/session/key_table.h"

namespace posix_dialog::terminal {
namespace {

// Rows kept in order while the full order is not known: more than any
// screen shows, so the first screen is right as soon as the read ends.
constexpr std::size_t kOrderedRows = 256;

// Tab's message line names at most this many candidates.
constexpr std::size_t kListedCandidates = 12;

// The F1 list's lines (one per key, or pair of keys).
std::size_t HelpLineCount() {
  static const std::size_t count = HelpLines().size();
  return count;
}

}  // namespace

DialogModel::DialogModel(std::vector<std::string> patterns, std::string type_label)
    : filter_{false, patterns},
      request_patterns_(std::move(patterns)),
      type_label_(type_label),
      request_type_label_(std::move(type_label)) {}

void DialogModel::ShowFolder(std::string folder, std::vector<FolderEntry> entries,
                             std::string problem, const std::string& select) {
  folder_ = std::move(folder);
  ReplaceEntries(std::make_shared<EntryList>(std::make_move_iterator(entries.begin()),
                                             std::make_move_iterator(entries.end())));
  reading_ = false;
  pending_select_.clear();
  folder_problem_ = problem;
  message_ = std::move(problem);
  name_ = NameField();
  if (!carried_pattern_.empty()) {
    name_.SetPicked(carried_pattern_);  // marked, as a pattern Enter kept in place
    carried_pattern_.clear();
  }
  list_focus_ = true;
  top_ = 0;
  selected_ = -1;
  // Typed paths were relative to the folder left behind.
  typed_folder_.Reset();
  waiting_ = Waiting::kNothing;
  cycle_.reset();
  Refilter();
  if (!select.empty()) SelectByName(select);
}

void DialogModel::Refresh(std::shared_ptr<EntryList> entries, OrderedEntries ordered,
                          std::string problem) {
  folder_problem_ = problem;
  if (!folder_problem_.empty()) message_ = std::move(problem);
  const bool had_selection = selected_ >= 0;
  const FolderEntry kept =
      had_selection ? visible(static_cast<std::size_t>(selected_)) : FolderEntry{};
  ReplaceEntries(std::move(entries));
  AdoptOrder(std::move(ordered));
  selected_ = -1;
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(visible_.size()) - page_rows_));
  if (!had_selection) return;
  // The rows are in order: the entry is found without comparing every name.
  const auto at = std::lower_bound(visible_.begin(), visible_.end(), kept,
                                   [this](std::size_t index, const FolderEntry& entry) {
                                     return EntryLess((*entries_)[index], entry);
                                   });
  if (at != visible_.end() && (*entries_)[*at].name == kept.name) {
    Select(static_cast<int>(at - visible_.begin()));
  }
}

// New entries: whatever was known of the old ones' order goes with them.
void DialogModel::ReplaceEntries(std::shared_ptr<EntryList> entries) {
  entries_ = std::move(entries);
  order_.clear();
  by_name_.clear();
  row_of_.clear();
  ordered_ = false;
}

void DialogModel::StartReading(std::string folder, const std::string& select) {
  ShowFolder(std::move(folder), {}, "");
  reading_ = true;
  pending_select_ = select;
}

void DialogModel::AddEntries(std::vector<FolderEntry> batch) {
  const std::size_t first = entries_->size();
  const std::size_t rows_before = visible_.size();
  const std::size_t kept =
      selected_ >= 0 ? visible_[static_cast<std::size_t>(selected_)] : std::string::npos;
  entries_->insert(entries_->end(), std::make_move_iterator(batch.begin()),
                   std::make_move_iterator(batch.end()));
  type_ahead_.Forget();
  for (std::size_t i = first; i < entries_->size(); ++i) {
    if (filter_.Shows((*entries_)[i])) Place(i);
  }
  if (!pending_select_.empty()) {
    for (std::size_t i = first; i < entries_->size(); ++i) {
      if ((*entries_)[i].name == pending_select_) {
        SelectByName(pending_select_);
        pending_select_.clear();
        break;
      }
    }
    return;
  }
  if (kept == std::string::npos || visible_[static_cast<std::size_t>(selected_)] == kept) return;
  // The selection follows its entry. Place() moves rows only within the
  // first rows or to the end: look there, not through a huge folder.
  const auto find = [this, kept](std::size_t from, std::size_t to) {
    for (std::size_t row = from; row < to; ++row) {
      if (visible_[row] == kept) return static_cast<int>(row);
    }
    return -1;
  };
  int row = find(0, sorted_);
  if (row < 0) row = find(rows_before, visible_.size());
  if (row >= 0) Select(row);
}

void DialogModel::FinishReading(std::string problem) {
  reading_ = false;
  pending_select_.clear();
  if (problem.empty()) return;
  folder_problem_ = problem;
  message_ = std::move(problem);
}

void DialogModel::SetOrder(const std::shared_ptr<const EntryList>& entries,
                           OrderedEntries ordered) {
  if (entries != entries_ || reading_ || ordered.order.size() != entries_->size()) return;
  const std::size_t kept =
      selected_ >= 0 ? visible_[static_cast<std::size_t>(selected_)] : std::string::npos;
  AdoptOrder(std::move(ordered));
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(visible_.size()) - page_rows_));
  SelectEntry(kept);
}

// Takes a full order of entries_: its rows as they are, unless the filter
// changed since it was computed.
void DialogModel::AdoptOrder(OrderedEntries ordered) {
  order_ = std::move(ordered.order);
  ordered_ = true;
  if (ordered.filter == filter_) {
    visible_ = std::move(ordered.visible);
    sorted_ = visible_.size();
    type_ahead_.Forget();
    IndexRows();
  } else {
    Refilter();
  }
}

// Selects the row that shows entries_[index] after the rows changed over the
// same entries, or nothing when it is not shown (or index is npos). Found by
// index, not by name: a huge folder's names need not be compared.
void DialogModel::SelectEntry(std::size_t index) {
  selected_ = -1;
  if (index == std::string::npos) return;
  if (ordered_) {
    if (row_of_[index] != kNoRow) Select(static_cast<int>(row_of_[index]));
    return;
  }
  const auto at = std::find(visible_.begin(), visible_.end(), index);
  if (at != visible_.end()) Select(static_cast<int>(at - visible_.begin()));
}

// Puts visible entry `index` in its place: among the first rows when it
// belongs there (the last of them moving to the rest), else after them.
void DialogModel::Place(std::size_t index) {
  const auto less = [this](std::size_t a, std::size_t b) {
    return EntryLess((*entries_)[a], (*entries_)[b]);
  };
  visible_.push_back(index);
  if (sorted_ < kOrderedRows) {
    std::swap(visible_[sorted_], visible_.back());
    const auto end = visible_.begin() + static_cast<std::ptrdiff_t>(sorted_);
    std::rotate(std::upper_bound(visible_.begin(), end, index, less), end, end + 1);
    ++sorted_;
  } else if (less(index, visible_[sorted_ - 1])) {
    const std::size_t evicted = visible_[sorted_ - 1];
    const auto end = visible_.begin() + static_cast<std::ptrdiff_t>(sorted_ - 1);
    const auto at = std::upper_bound(visible_.begin(), end, index, less);
    std::move_backward(at, end, end + 1);
    *at = index;
    visible_.back() = evicted;
  }
}

void DialogModel::SetNameIndex(const std::shared_ptr<const EntryList>& entries,
                               std::vector<std::uint32_t> by_name) {
  if (entries != entries_ || !ordered_ || by_name.size() != entries_->size()) return;
  by_name_ = std::move(by_name);
}

void DialogModel::IndexRows() {
  row_of_.assign(entries_->size(), kNoRow);
  for (std::size_t row = 0; row < visible_.size(); ++row) {
    row_of_[visible_[row]] = static_cast<std::uint32_t>(row);
  }
}

// Once the full order is known, a pass over it; until then, the first rows
// are kept in order as entries are placed, the rest left as read.
void DialogModel::Refilter() {
  visible_.clear();
  sorted_ = 0;
  type_ahead_.Forget();
  if (ordered_) {
    visible_ = PickShown(*entries_, order_, filter_);
    sorted_ = visible_.size();
    IndexRows();
    return;
  }
  for (std::size_t i = 0; i < entries_->size(); ++i) {
    if (filter_.Shows((*entries_)[i])) Place(i);
  }
}

void DialogModel::SetPageRows(int rows) {
  rows = std::max(1, rows);
  // Called on every draw: only a new height brings the selection back into
  // view, so that the wheel may scroll away from it.
  if (rows != page_rows_ && selected_ >= 0) {
    page_rows_ = rows;
    Select(selected_);
    return;
  }
  page_rows_ = rows;
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(visible_.size()) - page_rows_));
}

void DialogModel::SetName(std::string name) { name_.SetTyped(std::move(name)); }

void DialogModel::Select(int row) {
  const int count = static_cast<int>(visible_.size());
  selected_ = count == 0 ? -1 : std::clamp(row, 0, count - 1);
  if (selected_ < 0) {
    top_ = 0;
    return;
  }
  if (selected_ < top_) top_ = selected_;
  if (selected_ >= top_ + page_rows_) top_ = selected_ - page_rows_ + 1;
  top_ = std::clamp(top_, 0, std::max(0, count - page_rows_));
}

void DialogModel::SelectByName(const std::string& name) {
  for (std::size_t row = 0; row < visible_.size(); ++row) {
    if ((*entries_)[visible_[row]].name == name) {
      Select(static_cast<int>(row));
      return;
    }
  }
}

Step DialogModel::MoveTo(int row) {
  if (visible_.empty()) return Step::kContinue;
  Select(row);
  list_focus_ = true;
  const FolderEntry& entry = visible(static_cast<std::size_t>(selected_));
  if (!entry.is_folder) {
    // Taken from the list: marked whole, so that typing replaces it.
    name_.SetPicked(entry.name);
  }
  return Step::kContinue;
}

// The F1 list takes every key while it shows: Enter or a letter behind it
// would act on a dialog the user cannot see.
Step DialogModel::FeedHelp(const KeyEvent& event) {
  // A page: the list's rows and the few the overlay has besides; long
  // entries wrap, so it is about what shows.
  const std::size_t page = static_cast<std::size_t>(page_rows_) + 3;
  const std::size_t last = HelpLineCount() - 1;
  switch (event.key) {
    case Key::kEscape:  // closes the overlay, not the dialog
    case Key::kHelp: show_help_ = false; break;
    case Key::kUp: help_top_ -= help_top_ > 0 ? 1 : 0; break;
    case Key::kDown: help_top_ = std::min(last, help_top_ + 1); break;
    case Key::kPageUp: help_top_ -= std::min(help_top_, page); break;
    case Key::kPageDown: help_top_ = std::min(last, help_top_ + page); break;
    case Key::kHome: help_top_ = 0; break;
    case Key::kEnd: help_top_ = last; break;
    default: break;
  }
  return Step::kContinue;
}

Step DialogModel::Feed(const KeyEvent& event) {
  message_.clear();
  // Tab goes through its candidates only while nothing else is pressed.
  if (event.key != Key::kComplete) cycle_.reset();
  preview_toggled_ = false;
  if (show_help_) return FeedHelp(event);
  const int count = static_cast<int>(visible_.size());
  switch (event.key) {
    case Key::kEscape: return Step::kCancel;
    case Key::kEnter: return Submit();
    case Key::kHelp:
      show_help_ = true;
      help_top_ = 0;
      return Step::kContinue;
    case Key::kUp: return MoveTo(selected_ < 0 ? 0 : selected_ - 1);
    case Key::kDown: return MoveTo(selected_ < 0 ? 0 : selected_ + 1);
    case Key::kPageUp: return MoveTo(cursor_row() - page_rows_);
    case Key::kPageDown: return MoveTo(cursor_row() + page_rows_);
    case Key::kHome:
      if (editing()) break;
      return MoveTo(0);
    case Key::kEnd:
      if (editing()) break;
      return MoveTo(count - 1);
    case Key::kParent: request_ = ".."; return Step::kOpenFolder;
    case Key::kRefresh:
      typed_folder_.Reset();  // a typed path's folder is read again too
      return Step::kRefresh;
    case Key::kPlay: return Step::kPlay;
    case Key::kAudition: return Step::kAudition;
    case Key::kToggleHidden:
    case Key::kRestoreType: {
      const std::size_t kept =
          selected_ >= 0 ? visible_[static_cast<std::size_t>(selected_)] : std::string::npos;
      if (event.key == Key::kToggleHidden) {
        filter_.show_hidden = !filter_.show_hidden;
      } else {
        filter_.patterns = request_patterns_;
        type_label_ = request_type_label_;
      }
      Refilter();
      top_ = 0;
      SelectEntry(kept);
      return Step::kContinue;
    }
    case Key::kTogglePreview:
      show_preview_ = !show_preview_;
      preview_toggled_ = true;
      return Step::kContinue;
    case Key::kComplete: return Tab();
    case Key::kBackspace:
      // Going up only from a field the user has not touched in this folder:
      // holding Backspace to clear a name must not climb folders.
      if (name_.text().empty() && !name_.touched()) {
        request_ = "..";
        return Step::kOpenFolder;
      }
      break;
    case Key::kText:
      if (event.pasted) {
        // A dropped or copied file comes quoted or as a URI: the field
        // takes the path it names.
        KeyEvent path = event;
        path.text = PastedPath(event.text);
        EditName(path);
        return Step::kContinue;
      }
      break;
    default: break;
  }
  return EditName(event);
}

Step DialogModel::Click(std::size_t row) {
  message_.clear();
  preview_toggled_ = false;
  if (show_help_) return Step::kContinue;  // the overlay hides the list
  return MoveTo(static_cast<int>(row));
}

Step DialogModel::DoubleClick(std::size_t row) {
  message_.clear();
  if (show_help_) return Step::kContinue;
  if (row >= visible_.size()) return Step::kContinue;
  MoveTo(static_cast<int>(row));
  request_ = visible(row).name;
  return visible(row).is_folder ? Step::kOpenFolder : Step::kConfirm;
}

void DialogModel::Scroll(int rows) {
  if (show_help_) {
    const long top = static_cast<long>(help_top_) + rows;
    help_top_ =
        static_cast<std::size_t>(std::clamp(top, 0L, static_cast<long>(HelpLineCount()) - 1));
    return;
  }
  top_ = std::clamp(top_ + rows, 0, std::max(0, static_cast<int>(visible_.size()) - page_rows_));
}

Step DialogModel::Submit() {
  const FolderEntry* picked =
      selected_ >= 0 ? &visible(static_cast<std::size_t>(selected_)) : nullptr;
  if (picked != nullptr && picked->is_folder && (list_focus_ || name_.text().empty())) {
    request_ = picked->name;
    return Step::kOpenFolder;
  }
  std::string name = name_.text();
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    name = name.substr(1, name.size() - 2);
  }
  // An empty name does nothing: a stray Enter never picks a file.
  if (name.empty()) return Step::kContinue;
  const std::size_t slash = name.rfind('/');
  const std::string leaf = slash == std::string::npos ? name : name.substr(slash + 1);
  if (leaf.find_first_of("*?") != std::string::npos) {
    if (slash != std::string::npos && FolderPart(name) == typed_folder_.listed_text() &&
        !typed_folder_.problem().empty()) {
      // That folder could not be listed: it would not open either.
      message_ = typed_folder_.problem();
      return Step::kContinue;
    }
    // A pattern ("*.txt;*kick*") filters the list, as on the platform; it stays in the field,
    // marked, so that typing a name replaces it.
    filter_.patterns = SplitPatterns(leaf);
    type_label_ = leaf;
    if (slash != std::string::npos) {
      // With a folder ("sub/*.wav"), as on the platform: that folder opens, filtered.
      request_ = slash == 0 ? "/" : name.substr(0, slash);
      carried_pattern_ = leaf;
      return Step::kOpenFolder;
    }
    Refilter();
    selected_ = -1;
    top_ = 0;
    name_.MarkWhole();
    list_focus_ = true;
    return Step::kContinue;
  }
  request_ = name;
  return Step::kConfirm;
}

Step DialogModel::EditName(const KeyEvent& event) {
  const NameField::EditResult result = name_.Edit(event);
  if (result == NameField::EditResult::kNotAnEdit) return Step::kContinue;
  if (result == NameField::EditResult::kRefused) {
    message_ = "The name is at most " + std::to_string(NameField::kMaxBytes) + " bytes";
    return Step::kContinue;
  }
  list_focus_ = false;
  waiting_ = Waiting::kNothing;
  const Step step = FollowPath();
  if (result == NameField::EditResult::kTypedAtEnd) {
    Complete();
  } else if (result == NameField::EditResult::kChanged && !name_.text().empty() &&
             typed_folder_.text().empty()) {
    // The list follows an edited name, to the entry a completion would come
    // from; moving the cursor looks nothing up.
    const int row = type_ahead_.FindCompletion(Rows(), name_.text());
    if (row >= 0) Select(row);
  }
  return step;
}

Step DialogModel::FollowPath() {
  if (!typed_folder_.Follow(name_.typed())) return Step::kContinue;
  request_ = typed_folder_.text();
  return Step::kListFolder;
}

void DialogModel::SetPathListing(const std::string& folder_text,
                                 std::shared_ptr<const std::vector<FolderEntry>> entries,
                                 std::string problem) {
  if (!typed_folder_.Take(folder_text, std::move(entries), std::move(problem))) return;
  const Waiting waiting = waiting_;
  waiting_ = Waiting::kNothing;
  // Only for the field as it was: a key since then has had its own say.
  if (name_.text() != waiting_text_) return;
  if (waiting == Waiting::kCompletion) Complete();
  if (waiting == Waiting::kTab) Tab();
}

// Auto-append, as the platform's name box does it: the list follows the
// typed name to the first entry that starts with it, and the field shows
// that entry's full name with the added part marked. Here letter case makes
// different files: an entry spelled as typed comes first, so the letters
// typed (and the file Enter takes) change only when no entry has them so.
// A typed path completes from the folder it names, once that is listed.
void DialogModel::Complete() {
  if (name_.text().empty()) return;
  const std::string& folder_text = typed_folder_.text();
  if (!folder_text.empty()) {
    const std::string leaf = name_.text().substr(folder_text.size());
    if (leaf.empty()) return;  // "sub/" then Enter opens sub: offer nothing
    if (!typed_folder_.listed()) {
      waiting_ = Waiting::kCompletion;
      waiting_text_ = name_.text();
      return;
    }
    const std::vector<Candidate> candidates = Candidates(leaf, true);
    if (!candidates.empty()) name_.Offer(folder_text + candidates.front().entry->name);
    return;
  }
  const int row = type_ahead_.FindCompletion(Rows(), name_.text());
  if (row < 0) return;
  Select(row);
  name_.Offer(visible(static_cast<std::size_t>(row)).name);
}

std::vector<Candidate> DialogModel::Candidates(const std::string& leaf, bool first_only) const {
  CandidateFinder finder(leaf, first_only);
  if (typed_folder_.text().empty()) {
    for (std::size_t row = 0; row < visible_.size(); ++row) {
      if (!finder.Consider((*entries_)[visible_[row]], static_cast<int>(row))) break;
    }
  } else if (const std::vector<FolderEntry>* entries = typed_folder_.entries()) {
    for (const FolderEntry& entry : *entries) {
      if (filter_.Shows(entry) && !finder.Consider(entry, -1)) break;
    }
  }
  std::vector<Candidate> found = finder.Take();
  if (typed_folder_.text().empty() && !ordered_) {
    // Rows past the first ones are in the order read until the order is known.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
      return EntryLess(*a.entry, *b.entry);
    });
  }
  return found;
}

// As a shell does: the first Tab completes as far as the candidates agree (a
// lone folder gets its '/'); one that cannot lists them on the message line;
// each Tab after that shows the next in the field, marked like a completion.
Step DialogModel::Tab() {
  list_focus_ = false;
  if (cycle_.has_value() && name_.text() == cycle_->field) {
    ShowCandidate(cycle_->shown == std::string::npos ? 0
                                                     : (cycle_->shown + 1) % cycle_->names.size());
    return Step::kContinue;
  }
  cycle_.reset();
  const std::string base = name_.typed();
  name_.SetTyped(base);  // an offered completion gives way to what the candidates share
  const Step step = FollowPath();
  const std::string& folder_text = typed_folder_.text();
  if (!folder_text.empty() && !typed_folder_.listed()) {
    waiting_ = Waiting::kTab;
    waiting_text_ = base;
    message_ = "Reading " + Quoted(folder_text) + "...";
    return step;
  }
  const std::string leaf = base.substr(folder_text.size());
  const std::vector<Candidate> candidates = Candidates(leaf, false);
  if (candidates.empty()) {
    // A listing's trouble counts only while the field names that folder.
    message_ = typed_folder_.listed() && !typed_folder_.problem().empty()
                   ? typed_folder_.problem()
                   : "No name here starts with " + Quoted(leaf);
    return step;
  }
  const std::string common = SharedCompletion(leaf, candidates);
  if (candidates.front().row >= 0) Select(candidates.front().row);
  if (common != leaf) {
    name_.SetTyped(folder_text + common);
    const Step next = FollowPath();  // a completed folder is listed in turn
    return next != Step::kContinue ? next : step;
  }
  if (candidates.size() == 1) return step;
  // Nothing more is shared: the candidates, on the message line for now.
  TabCycle cycle{base, {}, {}, std::string::npos, base};
  std::string listed;
  for (const Candidate& candidate : candidates) {
    const std::string shown = candidate.entry->name + (candidate.entry->is_folder ? "/" : "");
    cycle.names.push_back(folder_text + shown);
    cycle.rows.push_back(candidate.row);
    if (cycle.names.size() <= kListedCandidates) listed += "  " + shown;
  }
  if (candidates.size() > kListedCandidates) listed += "  ...";
  message_ = std::to_string(candidates.size()) + " names (" + KeyShortName(Key::kComplete) +
             ": each in turn):" + listed;
  cycle_ = std::move(cycle);
  return step;
}

// Shows Tab's candidate `index` in the field, the part past what was typed
// marked, so that Backspace brings back the typed name.
void DialogModel::ShowCandidate(std::size_t index) {
  TabCycle& cycle = *cycle_;
  cycle.shown = index;
  name_.SetTyped(cycle.base);
  name_.Offer(cycle.names[index]);
  if (name_.text() != cycle.names[index]) name_.SetTyped(cycle.names[index]);
  cycle.field = name_.text();
  if (cycle.rows[index] >= 0) Select(cycle.rows[index]);
  message_ = cycle.names[index].substr(FolderPart(cycle.base).size()) + " (" +
             std::to_string(index + 1) + " of " + std::to_string(cycle.names.size()) + "; " +
             KeyShortName(Key::kComplete) + ": next)";
}

ShownRows DialogModel::Rows() const {
  return {*entries_, visible_, sorted_, ordered_, by_name_, row_of_};
}

}  // namespace posix_dialog::terminal
