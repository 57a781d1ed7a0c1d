// The field's text is the entry's; what was typed of it, and what was
// offered, are kept beside it to tell a completion from typing.
#include "desktop/name_entry.h"

#include "desktop/showable_text.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/names/path_text.h"
#include "i18n.h"

namespace posix_dialog::desktop {
namespace {

// A small folder is listed before the next key.
constexpr std::chrono::milliseconds kQuickListing{30};

// Whether `text` may go into the entry as it is: a completion that would
// need escaping is not offered (it could not be typed on from).
bool ShowsAsItIs(const std::string& text) { return ShowableText(text) == text; }

int Chars(const std::string& text, std::size_t bytes) {
  bytes = std::min(bytes, text.size());
  if (!g_utf8_validate(text.data(), static_cast<gssize>(bytes), nullptr)) {
    return static_cast<int>(bytes);
  }
  return static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(bytes)));
}

}  // namespace

NameEntry::~NameEntry() {
  if (completion_idle_ != 0) g_source_remove(completion_idle_);
}

NameEntry::NameEntry(FolderList* list, std::string home, WakeupPtr wakeup)
    : list_(list), home_(std::move(home)), peek_(std::move(wakeup)) {
  entry_ = gtk_entry_new();
  atk_object_set_name(gtk_widget_get_accessible(entry_), _("File name"));
  g_signal_connect(entry_, "changed", G_CALLBACK(OnChanged), this);
  g_signal_connect(entry_, "key-press-event", G_CALLBACK(OnKey), this);
  g_signal_connect(entry_, "notify::selection-bound", G_CALLBACK(OnMarkMoved), this);
}

std::string NameEntry::Text() const { return gtk_entry_get_text(GTK_ENTRY(entry_)); }

ConfirmedText NameEntry::Confirmed() const {
  const std::string text = Text();
  if (!picked_.empty() && text == picked_shown_) return {picked_, picked_, true};
  return {text, offered_.empty() ? text : typed_, false};
}

void NameEntry::Show(const std::string& text, int select_from_chars) {
  setting_ = true;
  gtk_entry_set_text(GTK_ENTRY(entry_), text.c_str());
  if (select_from_chars >= 0) {
    gtk_editable_select_region(GTK_EDITABLE(entry_), select_from_chars, -1);
  } else {
    gtk_editable_set_position(GTK_EDITABLE(entry_), -1);
  }
  setting_ = false;
}

void NameEntry::SetPicked(const std::string& name) {
  picked_ = name;
  // Escaped as everywhere (invalid bytes, controls, bidi and zero-width
  // characters as \xNN): such a name is confirmed by its bytes, never by
  // this text.
  picked_shown_ = ShowableText(name);
  typed_ = picked_shown_;
  offered_.clear();
  Show(picked_shown_, 0);
}

void NameEntry::SetTyped(const std::string& text) {
  picked_.clear();
  typed_ = text;
  offered_.clear();
  Show(text, 0);
  FollowPath();
}

void NameEntry::FolderOpened() {
  picked_.clear();
  typed_.clear();
  offered_.clear();
  typed_folder_.Reset();
  wants_completion_ = false;
  peek_.Forget();
  Show("", -1);
}

void NameEntry::Focus() {
  gtk_widget_grab_focus(entry_);
  gtk_editable_select_region(GTK_EDITABLE(entry_), 0, -1);
}

// A completion's mark given up without an edit (End, Right, a click) keeps
// the completion as it is shown: typing on then goes on from it, as the
// terminal's Right does, and is never respelled as typed.
void NameEntry::OnMarkMoved(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<NameEntry*>(data);
  if (self->setting_ || self->offered_.empty()) return;
  if (gtk_editable_get_selection_bounds(GTK_EDITABLE(self->entry_), nullptr, nullptr)) return;
  if (self->Text() != self->offered_) return;
  self->typed_ = std::exchange(self->offered_, "");
}

// Typing at the end (over a marked completion too) completes; any other
// edit takes the text as typed. A completion's marked part deleted brings
// back the text as typed, in the typed spelling.
void NameEntry::OnChanged(GtkEditable*, gpointer data) {
  auto* self = static_cast<NameEntry*>(data);
  if (self->setting_) return;
  self->picked_.clear();
  std::string text = self->Text();
  const std::string before = self->typed_;
  const std::string offered = std::exchange(self->offered_, "");
  // Over a completion shown in the entry's spelling ("SN" as "snare.WAV"),
  // what was typed keeps its own: Backspace brings back "SN", and "SNA"
  // stays "SNA".
  if (!offered.empty() && text.size() >= before.size() &&
      text.compare(0, before.size(), offered, 0, before.size()) == 0 &&
      offered.compare(0, before.size(), before) != 0) {
    text = before + text.substr(before.size());
    self->Show(text, -1);
  }
  self->typed_ = text;
  self->FollowPath();
  const int cursor = gtk_editable_get_position(GTK_EDITABLE(self->entry_));
  const bool at_end = cursor >= Chars(text, text.size()) - 1;
  if (text.size() > before.size() && text.compare(0, before.size(), before) == 0 && at_end) {
    // After the entry has placed its cursor for this insertion, which
    // would undo the mark; before the next key.
    if (self->completion_idle_ == 0) {
      self->completion_idle_ = g_idle_add_full(G_PRIORITY_HIGH, OnCompletionDue, self, nullptr);
    }
  } else if (!text.empty() && self->typed_folder_.text().empty()) {
    // The list follows an edited name to the entry a completion would come from.
    const int row = self->list_->FindCompletion(text);
    if (row >= 0 && self->row_found_) self->row_found_(row);
  }
}

gboolean NameEntry::OnCompletionDue(gpointer data) {
  auto* self = static_cast<NameEntry*>(data);
  self->completion_idle_ = 0;
  if (self->Text() == self->typed_) self->Complete();
  return G_SOURCE_REMOVE;
}

void NameEntry::FollowPath() {
  if (!typed_folder_.Follow(typed_)) return;
  peek_text_ = typed_folder_.text();
  peek_.Want(ResolveName(list_->folder(), typed_folder_.text(), home_), kQuickListing);
  TakeListing();
}

bool NameEntry::TakeListing() {
  std::optional<PeekedFolder> listing = peek_.Take();
  if (!listing.has_value()) return false;
  std::string problem;
  if (!listing->status.ok()) problem = listing->status.message();
  if (!typed_folder_.Take(peek_text_, std::move(listing->entries), std::move(problem))) {
    return true;
  }
  if (wants_completion_) {
    wants_completion_ = false;
    Complete();
  }
  return true;
}

// As the platform's name box does: the field shows the first entry that
// starts with the typed text, the added part marked; here an entry spelled
// as typed comes first, so the letters typed change only when no entry has
// them so.
void NameEntry::Complete() {
  const std::string typed = typed_;
  if (typed.empty()) return;
  const std::string& folder_text = typed_folder_.text();
  std::string offer;
  if (!folder_text.empty()) {
    const std::string leaf = typed.substr(folder_text.size());
    if (leaf.empty()) return;
    if (!typed_folder_.listed()) {
      wants_completion_ = true;
      return;
    }
    const std::vector<Candidate> found = Candidates(leaf, true);
    if (!found.empty()) offer = folder_text + found.front().entry->name;
  } else {
    const int row = list_->FindCompletion(typed);
    if (row < 0) return;
    if (row_found_) row_found_(row);
    offer = list_->row(static_cast<std::size_t>(row)).name;
  }
  if (offer.size() <= typed.size() || !ShowsAsItIs(offer)) return;
  offered_ = offer;
  Show(offer, Chars(offer, typed.size()));
}

std::vector<Candidate> NameEntry::Candidates(const std::string& leaf, bool first_only) const {
  return FindCandidates(*list_, typed_folder_, leaf, first_only);
}

// Completes as far as the candidates agree (a lone folder gets its '/');
// false when that adds nothing, and Tab moves on.
bool NameEntry::Tab() {
  const std::string base = typed_;
  if (base.empty()) return false;
  const std::string folder_text = FolderPart(base);
  if (!folder_text.empty() && !typed_folder_.listed()) return false;
  const std::vector<Candidate> found = Candidates(base.substr(folder_text.size()), false);
  if (found.empty()) return false;
  const std::string shared = folder_text + SharedCompletion(base.substr(folder_text.size()), found);
  if (shared == Text() || shared.size() <= base.size()) {
    if (offered_.empty()) return false;
    // Nothing more is shared: the completion shown is taken.
    typed_ = offered_;
    offered_.clear();
    Show(typed_, -1);
    FollowPath();
    return true;
  }
  if (!ShowsAsItIs(shared)) return false;
  typed_ = shared;
  offered_.clear();
  Show(shared, -1);
  FollowPath();
  if (found.front().row >= 0 && row_found_) row_found_(found.front().row);
  return true;
}

gboolean NameEntry::OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto* self = static_cast<NameEntry*>(data);
  const bool plain = (event->state & gtk_accelerator_get_default_mod_mask()) == 0;
  if (event->keyval == GDK_KEY_Tab && plain) return self->Tab();
  return FALSE;
}

}  // namespace posix_dialog::desktop
