// The terminal Open dialog's own state and key handling, with no terminal:
// fed one key at a time, it says what the loop must do next. The list it
// moves in is the core's (FolderList); what it keeps is the terminal's:
// the File name field, completion into it, the F1 list, the scroll
// position and the message line.
//
// The input model follows the platform's dialog: nothing is selected until
// the user moves or types; typing completes the name from the list, with
// the added part marked; a name taken from the list is marked whole, so
// typing replaces it; Enter confirms the field as shown, and the core says
// what that means. A typed path completes within the folder it names; Tab
// completes the part the candidates share, then goes through them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/list/completion.h"
#include "core/list/folder_list.h"
#include "core/meaning/confirmed_text.h"
#include "terminal/keys/keys.h"
#include "terminal/model/name_field.h"

namespace posix_dialog::terminal {

enum class Step {
  kContinue,    // redraw and read the next key
  kOpenFolder,  // open request(): a name in the folder, or ".." for the parent
  kConfirm,     // the user confirmed confirmed(): the core says what it means
  kRefresh,     // read the folder again
  kPlay,        // play the selected file, or stop what plays
  kAudition,    // switch auditioning on or off
  kCancel,
  kListFolder,  // list request(), a folder the typed path names, for SetPathListing()
};

// What kind of thing the message line says: the view sets warnings and
// refusals apart.
enum class Tone {
  kInfo,     // how things stand ("Audition on", Tab's candidates)
  kWarning,  // something the person may not expect (a paste cut to its first file)
  kRefusal,  // what was asked cannot be done, or went wrong
};

class DialogModel {
 public:
  // Moves in `list`, which must outlive it; `type_label` names the
  // request's file type ("Wave (*.wav)") and `patterns` are its patterns.
  DialogModel(FolderList* list, std::vector<std::string> patterns, std::string type_label);

  // A folder was opened in the list: the field starts empty, scrolled to
  // the top.
  void FolderOpened();

  // The list's rows changed under it (an order or a refresh came): the
  // selection, if any, stays in view.
  void ListChanged();

  // The entries of the folder a typed path names (request() of kListFolder,
  // as typed: "sub/", "~/x/"), in list order; `problem` says why there are
  // none, or is empty. Ignored unless the field still names that folder;
  // a completion or Tab that waited for it happens now.
  void SetPathListing(const std::string& folder_text,
                      std::shared_ptr<const std::vector<FolderEntry>> entries, std::string problem);

  // Shows only what `pattern` ("*.txt;*kick*") matches, as the platform
  // does for a typed pattern; the field keeps it, marked, so that typing
  // replaces it.
  void ApplyPattern(const std::string& pattern);

  // Sets the name field, as typed (no mark).
  void SetName(std::string name);
  void SetMessage(std::string message, Tone tone = Tone::kInfo) {
    message_ = std::move(message);
    tone_ = tone;
  }

  // The number of list rows on screen; paging and scrolling follow it.
  void SetPageRows(int rows);
  // How many help lines a page of the F1 list holds, and the first line of
  // its last full page: it scrolls no further.
  void SetHelpPaging(std::size_t page, std::size_t last_top);

  Step Feed(const KeyEvent& event);

  // Mouse: `row` is a row of the list. While the F1 list shows, clicks do
  // nothing and the wheel scrolls the list.
  // A click on the header of a column that sorts by `key`: the list sorts
  // by it, ascending; by the key it sorts by already, reversed.
  Step SortBy(SortKey key);

  Step Click(std::size_t row);
  Step DoubleClick(std::size_t row);
  void Scroll(int rows);

  // The text that kOpenFolder and kListFolder act on.
  const std::string& request() const { return request_; }
  // What kConfirm confirms.
  const ConfirmedText& confirmed() const { return confirmed_; }

  const FolderList& list() const { return *list_; }
  // Where Down lands: the selected row, or the first row when none is.
  int cursor_row() const { return list_->selected() >= 0 ? list_->selected() : 0; }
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
  // What Ctrl-P did, said until the next key on a screen too narrow for the
  // pane (where nothing else shows it): kWhyNone explains why there is no
  // pane and changes nothing; pressed again, the preview goes off.
  enum class PreviewNote { kNone, kWhyNone, kOff, kOn };
  PreviewNote preview_note() const { return preview_note_; }
  // Whether the screen has room for the pane, as of the last frame.
  void SetPreviewRoom(bool room) { preview_room_ = room; }
  // The F1 list: while it shows, keys scroll or close it and act on nothing
  // behind it. help_top() is the first of HelpLines() it shows.
  bool show_help() const { return show_help_; }
  std::size_t help_top() const { return help_top_; }
  const std::string& message() const { return message_; }
  Tone tone() const { return tone_; }

 private:
  // Selects `row` and scrolls so that it shows, with `context` rows around
  // it where the list has them.
  void SelectRow(int row, int context = 0);
  void Reveal(int row, int context);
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
  bool SelectedIsFile() const;

  FolderList* list_;
  std::vector<std::string> request_patterns_;
  std::string type_label_;
  std::string request_type_label_;

  int top_ = 0;
  int page_rows_ = 1;
  std::size_t help_page_ = 1;
  std::size_t help_last_top_ = 0;
  NameField name_;          // new for each folder: touched() says it was edited there
  bool list_focus_ = true;  // the last key moved in the list rather than edited the name
  bool show_preview_ = true;
  PreviewNote preview_note_ = PreviewNote::kNone;
  bool preview_room_ = true;
  bool show_help_ = false;
  std::size_t help_top_ = 0;
  std::string message_;
  Tone tone_ = Tone::kInfo;
  std::string request_;
  ConfirmedText confirmed_;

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
};

}  // namespace posix_dialog::terminal
