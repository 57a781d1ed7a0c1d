// The Open dialog's state and key handling, with no terminal and no file
// system: fed one key at a time, it says what the controller must do next.
//
// The input model follows the platform's dialog: nothing is selected until
// the user moves or types; typing completes the name from the list, with
// the added part marked; a name taken from the list is marked whole, so
// typing replaces it; Enter takes the field as shown. A typed path
// completes within the folder it names; Tab completes the part the
// candidates share, then goes through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/folders/entry_order.h"
#include "core/folders/folder_listing.h"
#include "terminal/model/name_field.h"
#include "terminal/model/path_completion.h"
#include "terminal/model/type_ahead.h"
#include "terminal/session/keys.h"

namespace posix_dialog::terminal {

enum class Step {
  kContinue,    // redraw and read the next key
  kOpenFolder,  // open request(): a name in the folder, or ".." for the parent
  kConfirm,     // the user confirmed request(), the name as typed or picked
  kRefresh,     // read the folder again and hand it to Refresh()
  kPlay,        // play the selected file, or stop what plays
  kAudition,    // switch auditioning on or off
  kCancel,
  kListFolder,  // list request(), a folder the typed path names, for SetPathListing()
};

class DialogModel {
 public:
  // `patterns` and `type_label` describe the request's file type.
  DialogModel(std::vector<std::string> patterns, std::string type_label);

  // Shows a newly read folder; `problem` is a message for the user, or empty.
  // Clears the name field. Selects the entry named `select` when there is
  // one (the folder the user came up from), else nothing.
  void ShowFolder(std::string folder, std::vector<FolderEntry> entries, std::string problem,
                  const std::string& select = "");

  // The same folder read again, with its full order (OrderEntries, computed
  // on a worker): keeps the selected entry (by name, when it is still
  // there), the name field and the scroll position. `problem` as for
  // ShowFolder.
  void Refresh(std::shared_ptr<EntryList> entries, OrderedEntries ordered,
               std::string problem = "");

  // A folder read on a worker: StartReading shows it empty (`select` as for
  // ShowFolder, applied when that entry arrives), AddEntries takes each batch
  // as it comes, FinishReading ends the read (`problem` as for ShowFolder).
  // Until SetOrder, only the first rows are kept in order (enough for the
  // screen, in linear time); the rest shows in the order read.
  void StartReading(std::string folder, const std::string& select);
  void AddEntries(std::vector<FolderEntry> batch);
  void FinishReading(std::string problem);
  bool reading() const { return reading_; }
  // Entries read so far, hidden and filtered ones included.
  std::size_t entry_count() const { return entries_->size(); }

  // The entries as they stand, for ordering them elsewhere; they do not
  // change once read (a refresh replaces them).
  std::shared_ptr<const EntryList> entries() const { return entries_; }

  // The hidden switch and the file type in force, for OrderEntries.
  const EntryFilter& filter() const { return filter_; }

  // The full order of `entries`, ignored when the model shows other entries
  // by now; its rows are taken as they are unless the filter changed
  // meanwhile. Keeps the selection.
  void SetOrder(const std::shared_ptr<const EntryList>& entries, OrderedEntries ordered);
  bool ordered() const { return ordered_; }

  // IndexByName of `entries`, once ordered; ignored when the model shows
  // other entries by now. Until then type-ahead looks down the rows.
  void SetNameIndex(const std::shared_ptr<const EntryList>& entries,
                    std::vector<std::uint32_t> by_name);

  // The number of list rows on screen; paging and scrolling follow it.
  void SetPageRows(int rows);

  // The entries of the folder a typed path names (request() of kListFolder,
  // as typed: "sub/", "~/x/"), in list order; `problem` says why there are
  // none, or is empty. Ignored unless the field still names that folder;
  // a completion or Tab that waited for it happens now.
  void SetPathListing(const std::string& folder_text,
                      std::shared_ptr<const std::vector<FolderEntry>> entries, std::string problem);

  // Sets the name field, as typed (no mark).
  void SetName(std::string name);
  void SetMessage(std::string message) { message_ = std::move(message); }

  Step Feed(const KeyEvent& event);

  // Mouse: `row` is an index into the visible entries. While the F1 list
  // shows, clicks do nothing and the wheel scrolls the list.
  Step Click(std::size_t row);
  Step DoubleClick(std::size_t row);
  void Scroll(int rows);

  // The text that kOpenFolder or kConfirm acts on.
  const std::string& request() const { return request_; }

  const std::string& folder() const { return folder_; }
  std::size_t visible_count() const { return visible_.size(); }
  const FolderEntry& visible(std::size_t row) const { return (*entries_)[visible_[row]]; }
  // The selected row, or -1 when nothing is selected.
  int selected() const { return selected_; }
  // Where Down lands: the selected row, or the first row when none is.
  int cursor_row() const { return selected_ >= 0 ? selected_ : 0; }
  int top() const { return top_; }
  const std::string& name() const { return name_.text(); }
  std::size_t cursor() const { return name_.cursor(); }
  // The marked part of the name runs from mark() to its end; npos for none.
  std::size_t mark() const { return name_.mark(); }
  // True while the user edits the name: Home and End then act on the field.
  bool editing() const { return !list_focus_ && !name_.text().empty(); }
  // The file type in force: the request's, or the pattern the user typed.
  const std::string& type_label() const { return type_label_; }
  bool show_preview() const { return show_preview_; }
  // True from the key that switched the preview on or off until the next
  // key: a screen too narrow for the pane says so meanwhile.
  bool preview_toggled() const { return preview_toggled_; }
  // The F1 list: while it shows, keys scroll or close it and act on nothing
  // behind it. help_top() is the first of HelpLines() it shows.
  bool show_help() const { return show_help_; }
  std::size_t help_top() const { return help_top_; }
  const std::string& message() const { return message_; }
  // Why the folder shown could not be read (whole or in part), or empty; it
  // stays while the folder shows, after the message line has moved on.
  const std::string& folder_problem() const { return folder_problem_; }

 private:
  void ReplaceEntries(std::shared_ptr<EntryList> entries);
  void AdoptOrder(OrderedEntries ordered);
  void Refilter();
  void Select(int row);
  void SelectByName(const std::string& name);
  void SelectEntry(std::size_t index);
  Step MoveTo(int row);
  Step FeedHelp(const KeyEvent& event);
  Step Submit();
  Step EditName(const KeyEvent& event);
  void Complete();
  Step Tab();
  void ShowCandidate(std::size_t index);
  // Follows the field to the folder its typed path names: kListFolder when
  // that folder is not listed yet.
  Step FollowPath();
  // The entries that complete `leaf` in the folder the field names, in list
  // order (see CandidateFinder).
  std::vector<Candidate> Candidates(const std::string& leaf, bool first_only) const;
  ShownRows Rows() const;  // the list as type-ahead reads it
  void Place(std::size_t index);
  void IndexRows();

  EntryFilter filter_;
  std::vector<std::string> request_patterns_;
  std::string type_label_;
  std::string request_type_label_;
  std::string folder_;

  std::shared_ptr<EntryList> entries_;  // as listed
  // Indexes into entries_ that pass the filter: the first sorted_ rows are
  // in their final place (folders first, natural order); the rest are too
  // once ordered_.
  std::vector<std::size_t> visible_;
  std::size_t sorted_ = 0;
  std::vector<std::uint32_t> order_;    // every entry's place, once known
  std::vector<std::uint32_t> by_name_;  // IndexByName, once known
  // Each entry's row, or kNoRow when it is not shown; once ordered_.
  std::vector<std::uint32_t> row_of_;
  bool ordered_ = false;
  bool reading_ = false;
  std::string pending_select_;  // selected once it arrives
  int selected_ = -1;
  int top_ = 0;
  int page_rows_ = 1;
  NameField name_;          // new for each folder: touched() says it was edited there
  bool list_focus_ = true;  // the last key moved in the list rather than edited the name
  bool show_preview_ = true;
  bool preview_toggled_ = false;
  bool show_help_ = false;
  std::size_t help_top_ = 0;
  TypeAhead type_ahead_;  // forgets whenever the rows change
  std::string message_;
  std::string folder_problem_;
  std::string request_;

  // The folder a typed path names ("sub/" of "sub/it"), where completion
  // looks; its listing is kept while this folder is shown.
  TypedFolder typed_folder_;
  // What waits for that listing, for the field as it was then.
  enum class Waiting { kNothing, kCompletion, kTab };
  Waiting waiting_ = Waiting::kNothing;
  std::string waiting_text_;
  // Tab's candidates for `base` while only Tab is pressed: the one shown
  // (npos while they are only listed on the message line) and the field
  // as it showed it.
  struct TabCycle {
    std::string base;
    std::vector<std::string> names;  // as the field shows each
    std::vector<int> rows;
    std::size_t shown = std::string::npos;
    std::string field;
  };
  std::optional<TabCycle> cycle_;
  // A pattern typed with a folder ("sub/*.wav"): the field shows it in
  // that folder once opened.
  std::string carried_pattern_;
};

}  // namespace posix_dialog::terminal
