// The desktop Open dialog: the toolkit's own file chooser (bookmarks,
// recent files, the desktop's look), with the request read, confirmed
// names checked and handed to the hook, and the preview, all through the
// shared core.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/names/file_types.h"
#include "core/names/path_text.h"
#include "core/session/dialog_session.h"
#include "core/session/ending_signals.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"
#include "desktop/hidden_spinners.h"
#include "desktop/name_column.h"
#include "desktop/quiet_toolkit.h"
#include "desktop/showable_text.h"
#include "desktop/wave_preview.h"
#include "front_end/module_api.h"

namespace posix_dialog::desktop {
namespace {

// Fits a 1280x800 screen with room for panels.
constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 600;

// Matches names as the terminal dialog does: ASCII case aside, so that
// Take2.WAV shows under *.wav.
gboolean MatchesType(const GtkFileFilterInfo* info, gpointer patterns) {
  const char* name = info->filename != nullptr ? info->filename : info->display_name;
  if (name == nullptr) return FALSE;
  return MatchesFileType(LastComponent(name), *static_cast<std::vector<std::string>*>(patterns));
}

void FreePatterns(gpointer patterns) { delete static_cast<std::vector<std::string>*>(patterns); }

std::string UriOf(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string text = uri != nullptr ? uri : "";
  g_free(uri);
  return text;
}

class DesktopDialog {
 public:
  explicit DesktopDialog(OPENFILENAMEA* request)
      : wakeup_(std::make_shared<Wakeup>()), session_(request, wakeup_), preview_(wakeup_) {}

  ~DesktopDialog() {
    for (guint source : sources_) g_source_remove(source);
    if (recent_handler_ != 0) g_signal_handler_disconnect(recent_, recent_handler_);
    if (dialog_ != nullptr) gtk_widget_destroy(dialog_);
    g_main_loop_unref(loop_);
  }

  int Run(int* caught_signal) {
    Build();
    if (const std::optional<std::string> folder = session_.Begin()) ShowFolder(*folder);
    signals_ = std::make_unique<EndingSignalWatch>(wakeup_);
    sources_.push_back(g_unix_fd_add(wakeup_->descriptor(), G_IO_IN, OnWakeup, this));
    gtk_widget_show(dialog_);
    // The chooser picks its own size from the font as it maps (larger than
    // a 1280x800 screen with the preview); ours wins when set after.
    gtk_window_resize(GTK_WINDOW(dialog_), kDefaultWidth, kDefaultHeight);
    g_main_loop_run(loop_);
    // Nothing may act after the answer (a check finishing now would turn a
    // Cancel into an Accept); and the signal sources go before the caller's
    // handlers come back, since removing one resets its signal.
    for (guint source : sources_) g_source_remove(source);
    sources_.clear();
    preview_.Stop();
    caught_signal_ = caught_signal_ != 0 ? caught_signal_ : signals_->caught();
    signals_.reset();
    gtk_widget_hide(dialog_);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    *caught_signal = caught_signal_;
    return answer_;
  }

 private:
  void Build() {
    const DialogRequest& request = session_.request();
    dialog_ = gtk_file_chooser_dialog_new(
        request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    chooser_ = GTK_FILE_CHOOSER(dialog_);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog_), GTK_RESPONSE_ACCEPT);
    gtk_window_set_default_size(GTK_WINDOW(dialog_), kDefaultWidth, kDefaultHeight);
    gtk_file_chooser_set_local_only(chooser_, TRUE);
    gtk_file_chooser_set_select_multiple(chooser_, FALSE);

    for (std::size_t i = 0; i < request.types.size(); ++i) {
      const FileType& type = request.types[i];
      GtkFileFilter* filter = gtk_file_filter_new();
      gtk_file_filter_set_name(filter, type.description.c_str());
      gtk_file_filter_add_custom(
          filter,
          static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME),
          MatchesType, new std::vector<std::string>(type.patterns), FreePatterns);
      gtk_file_chooser_add_filter(chooser_, filter);
      if (i == request.type_index) gtk_file_chooser_set_filter(chooser_, filter);
    }

    gtk_file_chooser_set_preview_widget(chooser_, preview_.widget());
    gtk_file_chooser_set_use_preview_label(chooser_, FALSE);
    gtk_file_chooser_set_preview_widget_active(chooser_, TRUE);

    message_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(message_), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(message_), TRUE);
    atk_object_set_description(gtk_widget_get_accessible(message_), "message");
    gtk_file_chooser_set_extra_widget(chooser_, message_);
    ShowNamesApart(dialog_);
    RestHiddenSpinners(dialog_);

    g_signal_connect(dialog_, "response", G_CALLBACK(OnResponse), this);
    g_signal_connect(dialog_, "current-folder-changed", G_CALLBACK(OnFolderChanged), this);
    g_signal_connect(dialog_, "selection-changed", G_CALLBACK(OnSelectionChanged), this);
    g_signal_connect(dialog_, "update-preview", G_CALLBACK(OnUpdatePreview), this);

    // A refused name must not land in the user's recent files; the chooser
    // adds what is confirmed before we can judge it.
    recent_ = gtk_recent_manager_get_default();
    GList* items = gtk_recent_manager_get_items(recent_);
    for (GList* item = items; item != nullptr; item = item->next) {
      auto* info = static_cast<GtkRecentInfo*>(item->data);
      known_recent_.insert(gtk_recent_info_get_uri(info));
      gtk_recent_info_unref(info);
    }
    g_list_free(items);
    recent_handler_ = g_signal_connect(recent_, "changed", G_CALLBACK(OnRecentChanged), this);
  }

  void ShowFolder(const std::string& folder) {
    gtk_file_chooser_set_current_folder(chooser_, folder.c_str());
  }

  void End(int answer) {
    answer_ = answer;
    g_main_loop_quit(loop_);
  }

  void Say(const std::string& message) {
    gtk_label_set_markup(GTK_LABEL(message_), ShowableMarkup(message).c_str());
  }

  static void OnResponse(GtkDialog*, gint response, gpointer data) {
    auto* self = static_cast<DesktopDialog*>(data);
    if (response != GTK_RESPONSE_ACCEPT) {
      self->End(kDesktopCancelled);
      return;
    }
    if (self->session_.checking()) return;  // the last name is still being checked
    gchar* chosen = gtk_file_chooser_get_filename(self->chooser_);
    if (chosen == nullptr) {
      self->Say("Choose a file, or type its name");
      return;
    }
    const std::string path = chosen;
    g_free(chosen);
    self->StartCheck(path);
  }

  // The checks touch the file system: on a worker, so that a stalled mount
  // never freezes the window; a quick answer is used at once.
  void StartCheck(const std::string& path) {
    checked_uri_ = UriOf(path);
    // The chooser hands over a whole path; its folder is where a default
    // extension is tried, and its name is what the messages quote.
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    const std::optional<Conclusion> conclusion =
        session_.Confirm(slash == 0 ? "/" : path.substr(0, slash), {name, name, false});
    if (conclusion.has_value()) {
      ActOn(*conclusion);
      return;
    }
    Say(CheckingText());
    gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog_), GTK_RESPONSE_ACCEPT, FALSE);
  }

  void ActOn(const Conclusion& conclusion) {
    gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog_), GTK_RESPONSE_ACCEPT, TRUE);
    Say(conclusion.message);
    switch (conclusion.kind) {
      case Conclusion::kAccepted: End(kDesktopAccepted); return;
      case Conclusion::kOpenFolder:
      case Conclusion::kFilter:
        ShowFolder(conclusion.folder.empty() ? CurrentFolder() : conclusion.folder);
        return;
      case Conclusion::kNothing: return;
      case Conclusion::kStay:
        if (known_recent_.count(checked_uri_) == 0) refused_uris_.insert(checked_uri_);
        ForgetRefused();
        return;
    }
  }

  void ForgetRefused() {
    for (const std::string& uri : refused_uris_) {
      if (gtk_recent_manager_has_item(recent_, uri.c_str())) {
        gtk_recent_manager_remove_item(recent_, uri.c_str(), nullptr);
      }
    }
  }

  static void OnRecentChanged(GtkRecentManager*, gpointer data) {
    static_cast<DesktopDialog*>(data)->ForgetRefused();
  }

  std::string CurrentFolder() const {
    gchar* folder = gtk_file_chooser_get_current_folder(chooser_);
    const std::string text = folder != nullptr ? folder : "/";
    g_free(folder);
    return text;
  }

  static void OnFolderChanged(GtkFileChooser*, gpointer data) {
    static_cast<DesktopDialog*>(data)->session_.FolderShown();
  }

  static void OnSelectionChanged(GtkFileChooser*, gpointer data) {
    static_cast<DesktopDialog*>(data)->session_.SelectionChanged();
  }

  static void OnUpdatePreview(GtkFileChooser* chooser, gpointer data) {
    auto* self = static_cast<DesktopDialog*>(data);
    gchar* file = gtk_file_chooser_get_preview_filename(chooser);
    const std::string path = file != nullptr ? file : "";
    g_free(file);
    // Whether it is a folder is for the preview's worker to find out: a
    // stat here would freeze the window on a stalled mount.
    self->preview_.Show(path);
  }

  static gboolean OnWakeup(gint, GIOCondition, gpointer data) {
    auto* self = static_cast<DesktopDialog*>(data);
    self->wakeup_->Drain();
    if (self->signals_ != nullptr && self->signals_->caught() != 0) {
      self->caught_signal_ = self->signals_->caught();
      self->End(kDesktopCancelled);
      return G_SOURCE_CONTINUE;
    }
    if (const std::optional<std::string> folder = self->session_.TakeStartingFolder()) {
      self->ShowFolder(*folder);
    }
    if (const std::optional<Conclusion> conclusion = self->session_.TakeConclusion()) {
      self->ActOn(*conclusion);
    }
    self->preview_.TakeNews();
    return G_SOURCE_CONTINUE;
  }

  WakeupPtr wakeup_;
  DialogSession session_;
  std::unique_ptr<EndingSignalWatch> signals_;
  WavePreview preview_;
  GMainLoop* loop_ = g_main_loop_new(nullptr, FALSE);
  GtkWidget* dialog_ = nullptr;
  GtkFileChooser* chooser_ = nullptr;
  GtkWidget* message_ = nullptr;
  GtkRecentManager* recent_ = nullptr;
  gulong recent_handler_ = 0;
  std::set<std::string> known_recent_;
  std::set<std::string> refused_uris_;
  std::vector<guint> sources_;
  std::string checked_uri_;
  int answer_ = kDesktopCancelled;
  int caught_signal_ = 0;
};

}  // namespace
}  // namespace posix_dialog::desktop

extern "C" __attribute__((visibility("default"))) const char wavepick_desktop_version[] =
    WAVEPICK_DESKTOP_VERSION;

extern "C" __attribute__((visibility("default"))) int wavepick_desktop_run(OPENFILENAMEA* request,
                                                                           int* caught_signal) {
  *caught_signal = 0;
  posix_dialog::desktop::QuietenToolkit();
  if (!gtk_init_check(nullptr, nullptr)) return kDesktopUnavailable;
  posix_dialog::desktop::DesktopDialog dialog(request);
  return dialog.Run(caught_signal);
}
