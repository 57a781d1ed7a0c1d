// Key handling of the terminal Open dialog.
#include "terminal/model/dialog_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/names/file_types.h"
#include "core/names/pasted_path.h"
#include "core/support/words.h"
#include "i18n.h"
#include "terminal/keys/key_table.h"

namespace posix_dialog::terminal {
namespace {

// Tab's message line names at most this many candidates.
constexpr std::size_t kListedCandidates = 12;
// Rows kept in view around a row that type-ahead or Tab jumped to: what
// comes after a match is as telling as the match.
constexpr int kJumpContext = 3;

// The F1 list's lines (one per key, or pair of keys).
std::size_t HelpLineCount() {
  static const std::size_t count = HelpLines().size();
  return count;
}

}  // namespace

DialogModel::DialogModel(FolderList* list, std::vector<std::string> patterns,
                         std::string type_label)
    : list_(list),
      request_patterns_(std::move(patterns)),
      type_label_(type_label),
      request_type_label_(std::move(type_label)),
      help_last_top_(HelpLineCount() - 1) {}

void DialogModel::FolderOpened() {
  name_ = NameField();
  list_focus_ = true;
  top_ = 0;
  // Typed paths were relative to the folder left behind.
  typed_folder_.Reset();
  waiting_ = Waiting::kNothing;
  cycle_.reset();
}

void DialogModel::ListChanged() {
  if (list_->selected() >= 0) {
    Reveal(list_->selected(), 0);
  } else {
    top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(list_->size()) - page_rows_));
  }
}

void DialogModel::ApplyPattern(const std::string& pattern) {
  EntryFilter filter = list_->filter();
  filter.patterns = SplitPatterns(pattern);
  list_->SetFilter(std::move(filter));
  list_->ClearSelection();
  type_label_ = pattern;
  top_ = 0;
  name_.SetPicked(pattern);
  list_focus_ = true;
}

void DialogModel::SetPageRows(int rows) {
  rows = std::max(1, rows);
  // Called on every draw: only a new height brings the selection back into
  // view, so that the wheel may scroll away from it.
  if (rows != page_rows_ && list_->selected() >= 0) {
    page_rows_ = rows;
    Reveal(list_->selected(), 0);
    return;
  }
  page_rows_ = rows;
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(list_->size()) - page_rows_));
}

void DialogModel::SetHelpPaging(std::size_t page, std::size_t last_top) {
  help_page_ = std::max<std::size_t>(1, page);
  help_last_top_ = std::min(last_top, HelpLineCount() - 1);
  help_top_ = std::min(help_top_, help_last_top_);
}

void DialogModel::SetName(std::string name) { name_.SetTyped(std::move(name)); }

void DialogModel::SelectRow(int row, int context) {
  list_->Select(row);
  if (list_->selected() >= 0) Reveal(list_->selected(), context);
}

void DialogModel::Reveal(int row, int context) {
  const int count = static_cast<int>(list_->size());
  // Never more context than leaves the row itself in view.
  context = std::min(context, (page_rows_ - 1) / 2);
  if (row - context < top_) top_ = row - context;
  if (row + context >= top_ + page_rows_) top_ = row + context - page_rows_ + 1;
  top_ = std::clamp(top_, 0, std::max(0, count - page_rows_));
}

bool DialogModel::SelectedIsFile() const {
  return list_->selected() >= 0 &&
         !list_->row(static_cast<std::size_t>(list_->selected())).is_folder;
}

Step DialogModel::MoveTo(int row) {
  if (list_->size() == 0) return Step::kContinue;
  SelectRow(row);
  list_focus_ = true;
  const FolderEntry& entry = list_->row(static_cast<std::size_t>(list_->selected()));
  if (!entry.is_folder) {
    // Taken from the list: marked whole, so that typing replaces it.
    name_.SetPicked(entry.name);
  }
  return Step::kContinue;
}

// The F1 list takes every key while it shows: Enter or a letter behind it
// would act on a dialog the user cannot see.
Step DialogModel::FeedHelp(const KeyEvent& event) {
  const std::size_t page = help_page_;
  // The last full page: the list never scrolls into blank lines.
  const std::size_t last = help_last_top_;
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
  SetMessage("");
  // Tab goes through its candidates only while nothing else is pressed.
  if (event.key != Key::kComplete) cycle_.reset();
  const PreviewNote last_note = std::exchange(preview_note_, PreviewNote::kNone);
  if (show_help_) return FeedHelp(event);
  const int count = static_cast<int>(list_->size());
  const int selected = list_->selected();
  switch (event.key) {
    case Key::kEscape: return Step::kCancel;
    case Key::kEnter: return Submit();
    case Key::kHelp:
      show_help_ = true;
      help_top_ = 0;
      return Step::kContinue;
    case Key::kUp: return MoveTo(selected < 0 ? 0 : selected - 1);
    case Key::kDown: return MoveTo(selected < 0 ? 0 : selected + 1);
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
      EntryFilter filter = list_->filter();
      if (event.key == Key::kToggleHidden) {
        filter.show_hidden = !filter.show_hidden;
      } else {
        filter.patterns = request_patterns_;
        type_label_ = request_type_label_;
      }
      list_->SetFilter(std::move(filter));
      top_ = 0;
      if (list_->selected() >= 0) Reveal(list_->selected(), 0);
      return Step::kContinue;
    }
    case Key::kTogglePreview:
      // A pane the person has never seen is not switched off unasked: the
      // first press says why there is none.
      if (!preview_room_ && show_preview_ && last_note != PreviewNote::kWhyNone) {
        preview_note_ = PreviewNote::kWhyNone;
        return Step::kContinue;
      }
      show_preview_ = !show_preview_;
      preview_note_ = show_preview_ ? PreviewNote::kOn : PreviewNote::kOff;
      return Step::kContinue;
    case Key::kComplete: return Tab();
    case Key::kSortNext: {
      // In the order of the columns: what people reach for after the name.
      static constexpr SortKey kNext[] = {SortKey::kSize, SortKey::kModified, SortKey::kLength,
                                          SortKey::kName};
      list_->SetSort({kNext[static_cast<int>(list_->sort().key)], false});
      return Step::kContinue;
    }
    case Key::kSortReverse:
      list_->SetSort({list_->sort().key, !list_->sort().descending});
      return Step::kContinue;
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
        // takes the path it names. Of several, the first: a name is one file.
        const PastedFiles files = SplitPastedFiles(event.text);
        if (files.count == 0) return Step::kContinue;
        KeyEvent path = event;
        path.text = PastedPath(files.first);
        EditName(path);
        if (files.count > 1 && message_.empty()) {
          // TRANSLATORS: %s is how many files were pasted (two or more).
          SetMessage(Fill(P_("Only the first of %s pasted files was taken",
                             "Only the first of %s pasted files was taken", files.count),
                          {std::to_string(files.count)}),
                     Tone::kWarning);
        }
        return Step::kContinue;
      }
      break;
    default: break;
  }
  return EditName(event);
}

Step DialogModel::SortBy(SortKey key) {
  SetMessage("");
  if (show_help_) return Step::kContinue;  // the overlay hides the headers
  const SortOrder now = list_->sort();
  list_->SetSort({key, now.key == key && !now.descending});
  return Step::kContinue;
}

Step DialogModel::Click(std::size_t row) {
  SetMessage("");
  preview_note_ = PreviewNote::kNone;
  if (show_help_) return Step::kContinue;  // the overlay hides the list
  return MoveTo(static_cast<int>(row));
}

Step DialogModel::DoubleClick(std::size_t row) {
  SetMessage("");
  if (show_help_) return Step::kContinue;
  if (row >= list_->size()) return Step::kContinue;
  MoveTo(static_cast<int>(row));
  const FolderEntry& entry = list_->row(row);
  if (entry.is_folder) {
    request_ = entry.name;
    return Step::kOpenFolder;
  }
  confirmed_ = {entry.name, entry.name, true};
  return Step::kConfirm;
}

void DialogModel::Scroll(int rows) {
  if (show_help_) {
    help_top_ = static_cast<std::size_t>(
        std::clamp(static_cast<long>(help_top_) + rows, 0L, static_cast<long>(help_last_top_)));
    return;
  }
  top_ = std::clamp(top_ + rows, 0, std::max(0, static_cast<int>(list_->size()) - page_rows_));
}

// Enter: a folder chosen in the list opens; otherwise the field, as shown,
// goes to the core, which says what it means.
Step DialogModel::Submit() {
  const int selected = list_->selected();
  if (selected >= 0) {
    const FolderEntry& entry = list_->row(static_cast<std::size_t>(selected));
    if (entry.is_folder && (list_focus_ || name_.text().empty())) {
      request_ = entry.name;
      return Step::kOpenFolder;
    }
    if (!entry.is_folder && list_focus_ && name_.text() == entry.name) {
      confirmed_ = {entry.name, entry.name, true};
      return Step::kConfirm;
    }
  }
  confirmed_ = {name_.text(), name_.typed(), false};
  return Step::kConfirm;
}

Step DialogModel::EditName(const KeyEvent& event) {
  const NameField::EditResult result = name_.Edit(event);
  if (result == NameField::EditResult::kNotAnEdit) return Step::kContinue;
  if (result == NameField::EditResult::kRefused) {
    // TRANSLATORS: %s is a number of bytes.
    SetMessage(Fill(_("The name is at most %s bytes"), {std::to_string(NameField::kMaxBytes)}),
               Tone::kRefusal);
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
    const int row = list_->FindCompletion(name_.text());
    if (row >= 0) SelectRow(row, kJumpContext);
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
  const int row = list_->FindCompletion(name_.text());
  if (row < 0) return;
  SelectRow(row, kJumpContext);
  name_.Offer(list_->row(static_cast<std::size_t>(row)).name);
}

std::vector<Candidate> DialogModel::Candidates(const std::string& leaf, bool first_only) const {
  return FindCandidates(*list_, typed_folder_, leaf, first_only);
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
    // TRANSLATORS: %s is a folder's name as typed, in quotes.
    message_ = Fill(_("Reading %s..."), {Quoted(folder_text)});
    return step;
  }
  const std::string leaf = base.substr(folder_text.size());
  const std::vector<Candidate> candidates = Candidates(leaf, false);
  if (candidates.empty()) {
    // A listing's trouble counts only while the field names that folder.
    const bool trouble = typed_folder_.listed() && !typed_folder_.problem().empty();
    SetMessage(
        // TRANSLATORS: %s is what was typed, in quotes.
        trouble ? typed_folder_.problem() : Fill(_("No name here starts with %s"), {Quoted(leaf)}),
        trouble ? Tone::kRefusal : Tone::kWarning);
    return step;
  }
  const std::string common = SharedCompletion(leaf, candidates);
  if (candidates.front().row >= 0) SelectRow(candidates.front().row, kJumpContext);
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
  // TRANSLATORS: %1$s is how many names, %2$s the key that goes through them.
  message_ = Fill(P_("%1$s name (%2$s: each in turn):", "%1$s names (%2$s: each in turn):",
                     candidates.size()),
                  {std::to_string(candidates.size()), KeyShortName(Key::kComplete)}) +
             listed;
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
  if (cycle.rows[index] >= 0) SelectRow(cycle.rows[index], kJumpContext);
  message_ =
      // TRANSLATORS: %1$s is a name, %2$s its number, %3$s how many there are, %4$s the key
      // for the next.
      Fill(_("%1$s (%2$s of %3$s; %4$s: next)"),
           {cycle.names[index].substr(FolderPart(cycle.base).size()), std::to_string(index + 1),
            std::to_string(cycle.names.size()), KeyShortName(Key::kComplete)});
}

}  // namespace posix_dialog::terminal
