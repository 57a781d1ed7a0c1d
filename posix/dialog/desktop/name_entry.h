// The "File name" field: a GtkEntry with the core's completion, as the
// terminal's field has it. Typing at the end offers the rest of the first
// entry that starts with the typed text, marked, so that typing on replaces
// it and Backspace drops it; a typed path ("sub/ta") completes within the
// folder it names, listed on a worker. Tab completes as far as the
// candidates agree, and otherwise moves on, as Tab does in a dialog.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/list/completion.h"
#include "core/list/folder_list.h"
#include "core/list/folder_peek.h"
#include "core/meaning/confirmed_text.h"
#include "core/support/wakeup.h"

namespace posix_dialog::desktop {

class NameEntry {
 public:
  // Completes from `list` (which must outlive it); `home` is what "~"
  // stands for; listings of typed folders signal `wakeup`.
  NameEntry(FolderList* list, std::string home, WakeupPtr wakeup);
  ~NameEntry();
  NameEntry(const NameEntry&) = delete;
  NameEntry& operator=(const NameEntry&) = delete;

  GtkWidget* widget() const { return entry_; }

  // Called with the row the typed text completes from, as the list follows
  // it.
  void OnRowFound(std::function<void(int row)> found) { row_found_ = std::move(found); }

  // What Enter or Open confirms: the field as shown (a completion
  // included) and what was typed of it; `picked` when it still shows the
  // name a list row put there.
  ConfirmedText Confirmed() const;

  // A file was chosen in the list: its name, whole and selected, so that
  // typing replaces it.
  void SetPicked(const std::string& name);
  // Text as if typed (a preset name, a pattern the list shows).
  void SetTyped(const std::string& text);
  // A folder opened: typed paths were relative to the one left behind.
  void FolderOpened();
  // Puts the cursor here with the text selected (Ctrl-L, Alt+N).
  void Focus();

  // Takes a typed folder's listing, once listed. Returns true when there
  // was one.
  bool TakeListing();

 private:
  static void OnChanged(GtkEditable* editable, gpointer self);
  static void OnMarkMoved(GObject* entry, GParamSpec* property, gpointer self);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean OnCompletionDue(gpointer self);
  std::string Text() const;
  void Show(const std::string& text, int select_from_chars);
  void Complete();
  bool Tab();
  void FollowPath();
  std::vector<Candidate> Candidates(const std::string& leaf, bool first_only) const;

  FolderList* list_;
  std::string home_;
  FolderPeek peek_;
  GtkWidget* entry_;
  std::function<void(int)> row_found_;
  std::string typed_;    // what was typed: the field without the offered part
  std::string offered_;  // the field with the offered part; empty for none
  std::string picked_;   // the list row's name (its bytes) while the field shows it
  std::string picked_shown_;
  TypedFolder typed_folder_;
  std::string peek_text_;          // the typed folder last asked for, as typed
  bool wants_completion_ = false;  // once the typed folder is listed
  bool setting_ = false;           // our own change, not the person's
  guint completion_idle_ = 0;
};

}  // namespace posix_dialog::desktop
