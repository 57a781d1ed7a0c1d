// One object ties the window to the core: a wake-up from any worker runs
// Pump(), which takes every piece of news and redraws what changed. Nothing
// here stats or reads a file on the toolkit's thread.
#include "desktop/open_window.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/details/details_loader.h"
#include "core/list/folder_list.h"
#include "core/list/list_activity.h"
#include "core/names/file_types.h"
#include "core/names/path_text.h"
#include "core/session/dialog_session.h"
#include "core/session/ending_signals.h"
#include "core/support/wakeup.h"
#include "core/support/words.h"
#include "core/support/worker_thread.h"
#include "desktop/folder_view.h"
#include "desktop/hidden_spinners.h"
#include "desktop/look_in_bar.h"
#include "desktop/name_entry.h"
#include "desktop/recent_picks.h"
#include "desktop/showable_text.h"
#include "desktop/wave_preview.h"
#include "desktop/window_memory.h"
#include "front_end/module_api.h"
#include "i18n.h"

namespace posix_dialog::desktop {
namespace {

using Clock = std::chrono::steady_clock;

// Fits a 1280x800 screen with room for panels, and shows every column in
// English; wider where a language's columns need it and the screen has room.
constexpr int kDefaultWidth = 1060;
// The places' width until the sidebar comes, which may take more (German
// "Persönlicher Ordner"); the list then gives way.
constexpr int kPlacesWidth = 150;
constexpr int kDefaultHeight = 620;
// A small folder is read within this, and so shows whole in its first frame.
constexpr std::chrono::milliseconds kQuickRead{30};
// While a huge folder streams in, a few frames a second say enough.
constexpr std::chrono::milliseconds kProgressInterval{100};
// What the window remembers is read within this, or not waited for.
constexpr std::chrono::milliseconds kMemoryWait{150};
// Type-ahead in the list starts again after a pause this long.
constexpr std::chrono::milliseconds kTypeAheadPause{1000};
// The view takes a row in about a microsecond (a fresh model of a million
// rows would hold the loop for a third of a second): a new model starts with
// this many rows, and the rest are told in steps this big, between which
// keys (Esc above all) and drawing go on.
constexpr std::size_t kRowsAtOnce = 20000;
constexpr std::size_t kRowsPerStep = 10000;
// Workers' news is taken after input and before drawing.
constexpr int kNewsPriority = G_PRIORITY_HIGH_IDLE;

// What the window remembers, and what it needs to know to use it, read on
// a worker.
struct Remembered {
  WindowMemory memory;
  bool request_folder_exists = false;
};

Remembered ReadRemembered(const std::string& initial_dir) {
  Remembered remembered;
  remembered.memory = ReadWindowMemory(WindowMemoryPath());
  if (!remembered.memory.folder.empty() &&
      !g_file_test(remembered.memory.folder.c_str(), G_FILE_TEST_IS_DIR)) {
    remembered.memory.folder.clear();
  }
  const std::string expanded = ExpandFolderText(
      initial_dir, [](const std::string& name) { return std::getenv(name.c_str()); });
  remembered.request_folder_exists =
      !expanded.empty() && g_file_test(expanded.c_str(), G_FILE_TEST_IS_DIR);
  return remembered;
}

bool Plain(const GdkEventKey* event) {
  return (event->state & gtk_accelerator_get_default_mod_mask()) == 0;
}

bool Only(const GdkEventKey* event, GdkModifierType modifier) {
  return (event->state & gtk_accelerator_get_default_mod_mask()) == modifier;
}

class OpenWindow {
 public:
  explicit OpenWindow(OPENFILENAMEA* record)
      : record_(record),
        wakeup_(std::make_shared<Wakeup>()),
        session_(record, wakeup_),
        list_(EntryFilter{false, session_.request().types[session_.request().type_index].patterns},
              wakeup_),
        details_(common::LoadFileDetails, wakeup_),
        view_(&list_, &details_),
        entry_(&list_, session_.request().rules.home, wakeup_),
        preview_(&details_, &view_.marks, wakeup_),
        loop_(g_main_loop_new(nullptr, FALSE)) {}

  ~OpenWindow() {
    RemoveSources();
    // Widgets taken down may still say something (a selection emptied, a
    // combo's model let go): nothing of it reaches this object, half gone.
    view_.OnSelected(nullptr);
    view_.OnSort(nullptr);
    view_.OnScrolled(nullptr);
    look_in_.OnChosen(nullptr);
    entry_.OnRowFound(nullptr);
    for (GtkWidget* widget :
         {window_, view_.tree(), entry_.widget(), types_, open_, cancel_, sidebar_}) {
      if (widget != nullptr) g_signal_handlers_disconnect_by_data(widget, this);
    }
    if (window_ != nullptr) gtk_widget_destroy(window_);
    g_main_loop_unref(loop_);
  }

  int Run(int* caught_signal) {
    const DialogRequest& request = session_.request();
    auto remembered = std::make_unique<BackgroundCall<Remembered>>(
        [initial = request.initial_dir] { return ReadRemembered(initial); });
    Build();
    if (remembered->WaitFor(kMemoryWait)) remembered_ = remembered->take();
    signals_ = std::make_unique<EndingSignalWatch>(wakeup_);
    // Below input: keys (Esc above all) and clicks go before the workers'
    // news, which keep coming while a huge folder is read.
    sources_.push_back(
        g_unix_fd_add_full(kNewsPriority, wakeup_->descriptor(), G_IO_IN, OnWakeup, this, nullptr));
    if (const std::optional<std::string> folder = session_.Begin()) Start(*folder);
    PlaceWindow();
    gtk_widget_grab_focus(entry_.widget());
    gtk_widget_show_all(window_);
    Pump();
    // A signal caught while the window was being made has already ended
    // it: a loop quit before it runs would run for ever.
    if (!ended_) g_main_loop_run(loop_);
    // Nothing may act after the answer (a check finishing now would turn a
    // Cancel into an Accept); and the signal sources go before the caller's
    // handlers come back, since removing one resets its signal.
    RemoveSources();
    preview_.Stop();
    caught_signal_ = caught_signal_ != 0 ? caught_signal_ : signals_->caught();
    signals_.reset();
    // Gone from the screen first; then what is kept for later.
    const WindowMemory memory = Memory();
    gtk_widget_hide(window_);
    gdk_display_flush(gtk_widget_get_display(window_));
    Remember(memory);
    if (answer_ == kDesktopAccepted) AddRecentPick(request_file_);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    *caught_signal = caught_signal_;
    return answer_;
  }

 private:
  // --- Building ---

  void Build() {
    const DialogRequest& request = session_.request();
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), request.title.c_str());
    gtk_window_set_icon_name(GTK_WINDOW(window_), "audio-x-generic");
    gtk_window_set_default_icon_name("audio-x-generic");
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKey), this);

    // The places come once the window shows: the toolkit's sidebar reads
    // its bookmarks and asks for the mounts as it is made, and the window
    // need not wait for that.
    places_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_size_request(places_, kPlacesWidth, -1);
    g_signal_connect(window_, "map-event", G_CALLBACK(OnMapped), this);

    look_in_.OnChosen([this](const std::string& folder) {
      if (folder == "..") return GoUp();
      OpenFolder(folder);
    });

    view_.OnSelected([this](int row) { Selected(row, true); });
    view_.OnSort([this](SortOrder order) {
      list_.SetSort(order);
      Pump();
    });
    view_.OnScrolled([this] { RequestDetails(); });
    g_signal_connect(view_.tree(), "row-activated", G_CALLBACK(OnRowActivated), this);
    entry_.OnRowFound([this](int row) {
      list_.Select(row);
      view_.ShowSelection();
      Selected(list_.selected(), false);
    });
    g_signal_connect(entry_.widget(), "changed", G_CALLBACK(OnEntryChanged), this);
    // Enter in the field confirms what it holds now: the default button
    // would click a quarter of a second later, on whatever was typed since.
    g_signal_connect(entry_.widget(), "activate", G_CALLBACK(OnEntryActivated), this);

    GtkWidget* middle = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(middle), view_.widget(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(middle), preview_.widget(), FALSE, FALSE, 0);

    name_label_ = gtk_label_new_with_mnemonic(_("File _name:"));
    gtk_label_set_mnemonic_widget(GTK_LABEL(name_label_), entry_.widget());
    gtk_label_set_xalign(GTK_LABEL(name_label_), 0.0f);
    types_ = gtk_combo_box_text_new();
    for (const FileType& type : request.types) {
      gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(types_), type.description.c_str());
    }
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(types_), _("All files"));
    gtk_combo_box_set_active(GTK_COMBO_BOX(types_), static_cast<int>(request.type_index));
    g_signal_connect(types_, "changed", G_CALLBACK(OnTypeChanged), this);
    GtkWidget* type_label = gtk_label_new_with_mnemonic(_("Files of _type:"));
    gtk_label_set_mnemonic_widget(GTK_LABEL(type_label), types_);
    gtk_label_set_xalign(GTK_LABEL(type_label), 0.0f);
    // The toolkit's own words, in the toolkit's own translation.
    open_ = gtk_button_new_with_mnemonic(g_dgettext("gtk30", "_Open"));
    cancel_ = gtk_button_new_with_mnemonic(g_dgettext("gtk30", "_Cancel"));
    gtk_widget_set_can_default(open_, TRUE);
    g_signal_connect(open_, "clicked", G_CALLBACK(OnOpenClicked), this);
    g_signal_connect(cancel_, "clicked", G_CALLBACK(OnCancelClicked), this);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_widget_set_hexpand(entry_.widget(), TRUE);
    gtk_grid_attach(GTK_GRID(grid), name_label_, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), entry_.widget(), 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), open_, 2, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), type_label, 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), types_, 1, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), cancel_, 2, 1, 1, 1);

    // Wraps within the width it is given and asks for none: no message, however
    // long, widens the window. Screen readers hear each one.
    message_ = gtk_label_new("");
    gtk_label_set_xalign(GTK_LABEL(message_), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(message_), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(message_), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(message_), 1);
    gtk_label_set_ellipsize(GTK_LABEL(message_), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_lines(GTK_LABEL(message_), 2);
    gtk_widget_set_hexpand(message_, TRUE);
    AtkObject* message = gtk_widget_get_accessible(message_);
    atk_object_set_role(message, ATK_ROLE_NOTIFICATION);
    // TRANSLATORS: what screen readers say the message line is.
    atk_object_set_description(message, _("message"));

    GtkWidget* right = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(right), 8);
    gtk_box_pack_start(GTK_BOX(right), look_in_.widget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), middle, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(right), grid, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(right), message_, FALSE, FALSE, 0);
    GtkWidget* panes = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_paned_pack1(GTK_PANED(panes), places_, FALSE, FALSE);
    gtk_paned_pack2(GTK_PANED(panes), right, TRUE, FALSE);
    gtk_container_add(GTK_CONTAINER(window_), panes);
    gtk_widget_grab_default(open_);

    // A file dropped from a file manager is selected.
    static const GtkTargetEntry kUris[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_drag_dest_set(window_, GTK_DEST_DEFAULT_ALL, kUris, 1, GDK_ACTION_COPY);
    g_signal_connect(window_, "drag-data-received", G_CALLBACK(OnDrop), this);
  }

  static gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    if (self->sidebar_ == nullptr && self->places_idle_ == 0) {
      self->places_idle_ = g_idle_add_full(G_PRIORITY_LOW, OnAddPlaces, self, nullptr);
    }
    return FALSE;
  }

  static gboolean OnAddPlaces(gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->places_idle_ = 0;
    self->sidebar_ = gtk_places_sidebar_new();
    GtkPlacesSidebar* places = GTK_PLACES_SIDEBAR(self->sidebar_);
    gtk_places_sidebar_set_local_only(places, TRUE);
    gtk_places_sidebar_set_show_recent(places, FALSE);
    gtk_places_sidebar_set_show_trash(places, FALSE);
    gtk_places_sidebar_set_show_other_locations(places, FALSE);
    atk_object_set_name(gtk_widget_get_accessible(self->sidebar_), _("Places"));
    g_signal_connect(self->sidebar_, "open-location", G_CALLBACK(OnPlace), self);
    gtk_box_pack_start(GTK_BOX(self->places_), self->sidebar_, TRUE, TRUE, 0);
    self->ShowPlace();
    gtk_widget_show_all(self->places_);
    // The sidebar's spinners would animate out of sight: an idle window
    // would never sleep.
    RestHiddenSpinners(self->sidebar_);
    return G_SOURCE_REMOVE;
  }

  void ShowPlace() {
    if (sidebar_ == nullptr || list_.folder().empty()) return;
    GFile* location = g_file_new_for_path(list_.folder().c_str());
    gtk_places_sidebar_set_location(GTK_PLACES_SIDEBAR(sidebar_), location);
    g_object_unref(location);
  }

  // The remembered size, or the default, within the monitor's work area
  // (on Wayland, the monitor: the compositor keeps panels clear itself).
  void PlaceWindow() {
    int width = remembered_.memory.width > 0 ? remembered_.memory.width
                                             : std::max(kDefaultWidth, WidthForEveryColumn());
    int height = remembered_.memory.height > 0 ? remembered_.memory.height : kDefaultHeight;
    GdkDisplay* display = gtk_widget_get_display(window_);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) {
      monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor != nullptr) {
      GdkRectangle area;
      gdk_monitor_get_workarea(monitor, &area);
      // Room for the window manager's frame.
      width = std::min(width, std::max(320, area.width - 32));
      height = std::min(height, std::max(240, area.height - 64));
    }
    gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  }

  // The least width of the window with the list as wide as its columns:
  // a language's wider words widen the window, where the default would cut
  // them. Nothing else's natural width counts (a deep folder's name).
  int WidthForEveryColumn() {
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(window_)));
    int columns = 0;
    gtk_widget_get_preferred_width(view_.tree(), nullptr, &columns);
    GtkScrolledWindow* list = GTK_SCROLLED_WINDOW(view_.widget());
    gtk_scrolled_window_set_min_content_width(list, columns);
    int width = 0;
    gtk_widget_get_preferred_width(window_, &width, nullptr);
    gtk_scrolled_window_set_min_content_width(list, -1);
    return width;
  }

  // --- Folders ---

  // The session's starting folder, unless the request named none that is
  // there and the window remembers one.
  void Start(const std::string& folder) {
    if (!remembered_.request_folder_exists && !remembered_.memory.folder.empty()) {
      OpenFolder(remembered_.memory.folder);
    } else {
      OpenFolder(folder);
    }
  }

  void OpenFolder(const std::string& folder, const std::string& select = "") {
    details_.Clear();
    said_.clear();
    list_.Open(folder, select);
    // The field takes typing while the starting folder is found: what was
    // typed then stays, in place of the caller's preset name.
    const std::string typed_while_starting = entry_.Confirmed().typed;
    entry_.FolderOpened();
    if (const auto preset = session_.TakePresetName()) {
      const std::string& first = typed_while_starting.empty() ? *preset : typed_while_starting;
      if (!first.empty()) entry_.SetTyped(first);
    }
    // A small folder shows whole in the first frame; a big one's first
    // entries are placed while the rest are still being read. Before the
    // window first shows, nothing waits: the folder is read while the
    // window maps.
    if (gtk_widget_get_mapped(window_)) {
      const auto deadline = Clock::now() + kQuickRead;
      while (list_.WaitForNews(deadline)) list_.Take();
    }
    look_in_.Show(folder, view_.marks);
    ShowPlace();
    ++opened_;
    UpdateRows();
    session_.FolderShown();
    Selected(list_.selected(), false);
  }

  void GoUp() {
    const std::string folder = list_.folder();
    if (folder.empty() || folder == "/") return;
    OpenFolder(ResolveName(folder, "..", ""), LastComponent(folder));
  }

  // --- News ---

  static gboolean OnWakeup(gint, GIOCondition, gpointer data) {
    static_cast<OpenWindow*>(data)->Pump();
    return G_SOURCE_CONTINUE;
  }

  // Takes everything the workers have ready, and shows it.
  void Pump() {
    wakeup_->Drain();  // before looking, so that later news wakes us again
    if (signals_ != nullptr && signals_->caught() != 0) {
      caught_signal_ = signals_->caught();
      return End(kDesktopCancelled);
    }
    if (const std::optional<std::string> folder = session_.TakeStartingFolder()) Start(*folder);
    if (list_.Take()) {
      const std::set<std::string> changed = list_.TakeChangedFiles();
      if (!changed.empty()) {
        std::vector<std::string> paths;
        for (const std::string& name : changed) paths.push_back(ChildPath(list_.folder(), name));
        details_.Forget(paths);
      }
      rows_stale_ = true;
    }
    bool later = false;
    if (rows_stale_) {
      // While a huge folder streams in, a few frames a second.
      const auto now = Clock::now();
      later = list_.reading() && now - last_rows_ < kProgressInterval;
      if (later) {
        if (progress_timer_ == 0) {
          progress_timer_ =
              g_timeout_add_full(kNewsPriority, static_cast<guint>(kProgressInterval.count()),
                                 OnProgressDue, this, nullptr);
        }
      } else {
        UpdateRows();
      }
    }
    entry_.TakeListing();
    if (const std::optional<Conclusion> conclusion = session_.TakeConclusion()) ActOn(*conclusion);
    if (details_.generation() != details_seen_) {
      details_seen_ = details_.generation();
      view_.Redraw();
    }
    preview_.TakeNews();
    if (!later) ShowStatus();  // the count read so far goes with the rows
    FollowWatch();
  }

  static gboolean OnProgressDue(gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->progress_timer_ = 0;
    self->Pump();
    return G_SOURCE_REMOVE;
  }

  // Shows the list's rows as they are now: a new folder or filter starts a
  // fresh model; rows added since are told in steps; rows reordered are
  // only redrawn (the cells read the list as they are drawn).
  void UpdateRows() {
    rows_stale_ = false;
    last_rows_ = Clock::now();
    const RowsShape shape{opened_, list_.filter()};
    if (!(shape == shape_) || list_.size() < view_.rows()) {
      shape_ = shape;
      view_.Reset(kRowsAtOnce);
    }
    if (!list_.reading() && first_frame_idle_ == 0) {
      // Once this frame is drawn: the full order and the folder's watch
      // start then, and must not compete with it.
      first_frame_idle_ = g_idle_add(OnFirstFrameShown, this);
    }
    GrowRows();
    view_.Redraw();
    view_.ShowSort(list_.shown_sort());
    view_.ShowSelection(/*keep_view=*/true);
    RequestDetails();
  }

  // Tells the view of one step of rows; the rest follow while the loop is
  // otherwise idle.
  void GrowRows() {
    if (view_.rows() < list_.size()) view_.Grow(view_.rows() + kRowsPerStep);
    if (view_.rows() < list_.size() && grow_idle_ == 0) {
      grow_idle_ = g_idle_add(OnGrowDue, this);
    }
  }

  static gboolean OnGrowDue(gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->grow_idle_ = 0;
    self->GrowRows();
    self->view_.ShowSelection(/*keep_view=*/true);
    return G_SOURCE_REMOVE;
  }

  static gboolean OnFirstFrameShown(gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->first_frame_idle_ = 0;
    self->list_.FirstFrameShown();
    self->FollowWatch();
    return G_SOURCE_REMOVE;
  }

  // The folder's watch and the list's next deadline, as sources of the
  // toolkit's loop; none while there is nothing to wait for.
  void FollowWatch() {
    const int watch = list_.watch_descriptor();
    if (watch != watched_fd_) {
      if (watch_source_ != 0) g_source_remove(watch_source_);
      watch_source_ =
          watch >= 0 ? g_unix_fd_add_full(kNewsPriority, watch, G_IO_IN, OnWakeup, this, nullptr)
                     : 0;
      watched_fd_ = watch;
    }
    if (deadline_timer_ != 0) g_source_remove(deadline_timer_);
    deadline_timer_ = 0;
    if (const auto due = list_.next_deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
      deadline_timer_ = g_timeout_add_full(
          kNewsPriority,
          static_cast<guint>(std::max<std::chrono::milliseconds::rep>(0, left.count())), OnDeadline,
          this, nullptr);
    }
  }

  static gboolean OnDeadline(gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->deadline_timer_ = 0;
    self->Pump();
    return G_SOURCE_REMOVE;
  }

  // Details for the files on screen, and the preview's file with its
  // waveform. Rows still move while a folder is read: only the preview then.
  void RequestDetails() {
    std::vector<std::string> on_screen;
    if (!list_.reading()) {
      for (const int row : view_.VisibleRows()) {
        if (static_cast<std::size_t>(row) >= list_.size()) break;
        const FolderEntry& entry = list_.row(static_cast<std::size_t>(row));
        if (!entry.is_folder) on_screen.push_back(ChildPath(list_.folder(), entry.name));
      }
    }
    details_.Want(on_screen, preview_.path());
  }

  // The message line: what the last action said, else what the list is
  // doing or what is wrong with the folder.
  void ShowStatus() {
    std::string status = said_;
    if (status.empty() && session_.checking()) status = CheckingText();
    if (status.empty()) status = ListActivityText(list_);
    if (status.empty()) status = list_.problem();
    if (status == shown_status_) return;
    shown_status_ = status;
    gtk_label_set_markup(GTK_LABEL(message_), ShowableMarkup(status, view_.marks).c_str());
    gtk_widget_set_tooltip_text(message_, status.empty() ? nullptr : ShowableText(status).c_str());
    if (!status.empty()) {
      atk_object_notify_state_change(gtk_widget_get_accessible(message_), ATK_STATE_SHOWING, TRUE);
    }
  }

  void Say(const std::string& text) {
    said_ = text;
    ShowStatus();
  }

  // --- What the person does ---

  // The selection moved to `row` (-1: none); `by_list`: in the list itself,
  // so a file's name goes to the field.
  void Selected(int row, bool by_list) {
    if (row < 0) {
      list_.ClearSelection();
    } else if (list_.selected() != row) {
      list_.Select(row);
    }
    std::string file;
    folder_chosen_ = false;
    if (list_.selected() >= 0) {
      const FolderEntry& entry = list_.row(static_cast<std::size_t>(list_.selected()));
      if (entry.is_folder) {
        folder_chosen_ = by_list;
      } else {
        file = ChildPath(list_.folder(), entry.name);
        if (by_list) entry_.SetPicked(entry.name);
      }
    }
    if (by_list) said_.clear();
    if (file != preview_.path()) {
      preview_.Show(file);
      RequestDetails();
    }
    session_.SelectionChanged();
    ShowStatus();
  }

  // Enter or a double-click on `row`: a folder opens, a file is confirmed.
  void Activate(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= list_.size()) return;
    const FolderEntry& entry = list_.row(static_cast<std::size_t>(row));
    if (entry.is_folder) return OpenFolder(ChildPath(list_.folder(), entry.name));
    Confirm({entry.name, entry.name, true});
  }

  void Confirm(const ConfirmedText& text) {
    // The last name is still being checked, or there is no folder yet.
    if (session_.checking() || session_.starting()) return;
    said_.clear();
    const std::optional<Conclusion> conclusion = session_.Confirm(list_.folder(), text);
    if (conclusion.has_value()) return ActOn(*conclusion);
    gtk_widget_set_sensitive(open_, FALSE);
    ShowStatus();
  }

  void ActOn(const Conclusion& conclusion) {
    gtk_widget_set_sensitive(open_, TRUE);
    switch (conclusion.kind) {
      case Conclusion::kAccepted: request_file_ = record_->lpstrFile; return End(kDesktopAccepted);
      case Conclusion::kOpenFolder: OpenFolder(conclusion.folder); break;
      case Conclusion::kFilter: {
        // With a folder, as on the platform: that folder opens, filtered.
        if (!conclusion.folder.empty()) OpenFolder(conclusion.folder);
        EntryFilter filter = list_.filter();
        filter.patterns = SplitPatterns(conclusion.pattern);
        list_.SetFilter(std::move(filter));
        list_.ClearSelection();
        UpdateRows();
        entry_.SetTyped(conclusion.pattern);
        break;
      }
      case Conclusion::kAsk:
        // TRANSLATORS: said after why a file may not be wanted ("Cannot read
        // 'x.wav': ..."): the same Open again takes it.
        Say(conclusion.message + _(" — Open again to take it anyway"));
        return;
      case Conclusion::kStay:
      case Conclusion::kNothing: break;
    }
    Say(conclusion.message);
  }

  static void OnOpenClicked(GtkButton*, gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    // A folder just chosen in the list opens, as the platform's Open does.
    if (self->folder_chosen_ && self->list_.selected() >= 0) {
      return self->Activate(self->list_.selected());
    }
    self->Confirm(self->entry_.Confirmed());
  }

  static void OnEntryActivated(GtkEntry*, gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->Confirm(self->entry_.Confirmed());
  }

  static void OnCancelClicked(GtkButton*, gpointer data) {
    static_cast<OpenWindow*>(data)->End(kDesktopCancelled);
  }

  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<OpenWindow*>(data)->End(kDesktopCancelled);
    return TRUE;
  }

  static void OnEntryChanged(GtkEditable*, gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    self->folder_chosen_ = false;
    if (!self->said_.empty()) self->Say("");
  }

  static void OnRowActivated(GtkTreeView*, GtkTreePath* path, GtkTreeViewColumn*, gpointer data) {
    static_cast<OpenWindow*>(data)->Activate(gtk_tree_path_get_indices(path)[0]);
  }

  static void OnTypeChanged(GtkComboBox* combo, gpointer data) {
    auto* self = static_cast<OpenWindow*>(data);
    const int index = gtk_combo_box_get_active(combo);
    const std::vector<FileType>& types = self->session_.request().types;
    EntryFilter filter = self->list_.filter();
    filter.patterns = index >= 0 && static_cast<std::size_t>(index) < types.size()
                          ? types[static_cast<std::size_t>(index)].patterns
                          : std::vector<std::string>{"*"};
    self->list_.SetFilter(std::move(filter));
    self->UpdateRows();
    self->Selected(self->list_.selected(), false);
  }

  static void OnPlace(GtkPlacesSidebar*, GObject* location, GtkPlacesOpenFlags, gpointer data) {
    gchar* path = g_file_get_path(G_FILE(location));
    if (path != nullptr) static_cast<OpenWindow*>(data)->OpenFolder(path);
    g_free(path);
  }

  // A file dropped from a file manager: its folder opens with it selected.
  static void OnDrop(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                     guint time, gpointer self_data) {
    auto* self = static_cast<OpenWindow*>(self_data);
    gchar** uris = gtk_selection_data_get_uris(data);
    bool taken = false;
    if (uris != nullptr && uris[0] != nullptr) {
      if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
        const std::string dropped = NormalizePath(path);
        g_free(path);
        const std::string folder = dropped.substr(0, std::max<std::size_t>(1, dropped.rfind('/')));
        const std::string name = LastComponent(dropped);
        if (folder == self->list_.folder() && self->list_.SelectName(name)) {
          self->view_.ShowSelection();
          self->Selected(self->list_.selected(), true);
        } else {
          self->OpenFolder(folder, name);
        }
        taken = true;
      }
    }
    g_strfreev(uris);
    gtk_drag_finish(context, taken, FALSE, time);
  }

  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    return static_cast<OpenWindow*>(data)->Key(event);
  }

  bool Key(const GdkEventKey* event) {
    const guint key = event->keyval;
    if (key == GDK_KEY_Escape && Plain(event)) {
      End(kDesktopCancelled);
      return true;
    }
    // Alt with File name's mnemonic (N in English) selects its text too:
    // the letter follows the translation, so that it never takes another
    // control's (French Cancel is A_nnuler).
    if ((key == GDK_KEY_l && Only(event, GDK_CONTROL_MASK)) ||
        (gdk_keyval_to_lower(key) == gtk_label_get_mnemonic_keyval(GTK_LABEL(name_label_)) &&
         Only(event, GDK_MOD1_MASK))) {
      entry_.Focus();
      return true;
    }
    if (key == GDK_KEY_Up && Only(event, GDK_MOD1_MASK)) {
      GoUp();
      return true;
    }
    if (key == GDK_KEY_F5 || (key == GDK_KEY_r && Only(event, GDK_CONTROL_MASK))) {
      details_.Clear();
      list_.Reread();
      return true;
    }
    if (key == GDK_KEY_h && Only(event, GDK_CONTROL_MASK)) {
      EntryFilter filter = list_.filter();
      filter.show_hidden = !filter.show_hidden;
      list_.SetFilter(std::move(filter));
      UpdateRows();
      return true;
    }
    if (key == GDK_KEY_F2 && Plain(event)) {
      preview_.ToggleAutoPlay();
      return true;
    }
    if ((key == GDK_KEY_Up || key == GDK_KEY_Down) && Plain(event) &&
        gtk_widget_has_focus(entry_.widget())) {
      MoveFromField(key == GDK_KEY_Down ? 1 : -1);
      return true;
    }
    if (!gtk_widget_has_focus(view_.tree())) return false;
    return ListKey(event);
  }

  // Up and Down in the name field move in the list, as in the terminal's
  // dialog, and the field follows; the toolkit would move the keyboard on
  // instead, where the next Down changes the file type unseen.
  void MoveFromField(int step) {
    if (list_.size() == 0) return;
    const int last = static_cast<int>(list_.size()) - 1;
    const int from = list_.selected();
    list_.Select(from < 0 ? 0 : std::clamp(from + step, 0, last));
    view_.ShowSelection();
    Selected(list_.selected(), true);
  }

  // Keys in the list: Backspace goes up, Space plays, Enter acts on the
  // selection (nothing when there is none), and typing finds a name.
  bool ListKey(const GdkEventKey* event) {
    const guint key = event->keyval;
    if (!Plain(event) && !Only(event, GDK_SHIFT_MASK)) return false;
    switch (key) {
      case GDK_KEY_BackSpace: GoUp(); return true;
      case GDK_KEY_space: preview_.PlayOrStop(); return true;
      case GDK_KEY_Return:
      case GDK_KEY_KP_Enter:
      case GDK_KEY_ISO_Enter: Activate(list_.selected()); return true;
      default: break;
    }
    const gunichar c = gdk_keyval_to_unicode(key);
    if (c == 0 || !g_unichar_isprint(c)) return false;
    const auto now = Clock::now();
    if (now - last_type_ahead_ > kTypeAheadPause) type_ahead_.clear();
    last_type_ahead_ = now;
    char bytes[6];
    type_ahead_.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
    const int row = list_.FindFirst(type_ahead_);
    if (row >= 0) {
      list_.Select(row);
      view_.ShowSelection();
      Selected(list_.selected(), true);
    }
    return true;
  }

  // --- Ending ---

  void End(int answer) {
    answer_ = answer;
    ended_ = true;
    g_main_loop_quit(loop_);
  }

  void RemoveSources() {
    for (guint* source : {&progress_timer_, &deadline_timer_, &watch_source_, &first_frame_idle_,
                          &grow_idle_, &places_idle_}) {
      if (*source != 0) g_source_remove(*source);
      *source = 0;
    }
    for (guint source : sources_) g_source_remove(source);
    sources_.clear();
  }

  // The size and folder, for the next run; written on a worker, and not
  // waited for long: a home on a stalled mount must not hold the end.
  WindowMemory Memory() const {
    WindowMemory memory;
    if (!gtk_window_is_maximized(GTK_WINDOW(window_))) {
      gtk_window_get_size(GTK_WINDOW(window_), &memory.width, &memory.height);
    }
    memory.folder = list_.folder();
    return memory;
  }

  static void Remember(const WindowMemory& memory) {
    BackgroundCall<bool> write([memory] { return WriteWindowMemory(WindowMemoryPath(), memory); });
    write.WaitFor(std::chrono::milliseconds(500));
  }

  OPENFILENAMEA* record_;  // for the path accepted; the session reads the rest
  WakeupPtr wakeup_;       // every worker signals it when it has news
  DialogSession session_;
  FolderList list_;
  DetailsLoader details_;
  FolderView view_;
  NameEntry entry_;
  LookInBar look_in_;
  WavePreview preview_;
  std::unique_ptr<EndingSignalWatch> signals_;
  GMainLoop* loop_;
  Remembered remembered_;

  GtkWidget* window_ = nullptr;
  GtkWidget* name_label_ = nullptr;  // File name's: its mnemonic is a key of ours
  GtkWidget* places_ = nullptr;      // holds the sidebar, once the window shows
  GtkWidget* sidebar_ = nullptr;
  GtkWidget* types_ = nullptr;
  GtkWidget* open_ = nullptr;
  GtkWidget* cancel_ = nullptr;
  GtkWidget* message_ = nullptr;

  std::vector<guint> sources_;
  guint progress_timer_ = 0;
  guint deadline_timer_ = 0;
  guint watch_source_ = 0;
  guint first_frame_idle_ = 0;
  guint grow_idle_ = 0;
  guint places_idle_ = 0;
  int watched_fd_ = -1;

  // What the rows shown were made for: a change of either swaps the model.
  // A new order keeps the count, and the cells read the list as they are
  // drawn: a redraw shows it, and the rows' accessible objects stay.
  struct RowsShape {
    int opened = 0;
    EntryFilter filter;
    bool operator==(const RowsShape& other) const {
      return opened == other.opened && filter == other.filter;
    }
  };
  RowsShape shape_;
  int opened_ = 0;
  bool rows_stale_ = false;
  Clock::time_point last_rows_;
  std::uint64_t details_seen_ = 0;

  std::string said_;  // what the last action said, until the next
  std::string shown_status_;
  bool folder_chosen_ = false;  // the list's folder was the last thing chosen
  std::string type_ahead_;
  Clock::time_point last_type_ahead_;
  std::string request_file_;
  int answer_ = kDesktopCancelled;
  bool ended_ = false;
  int caught_signal_ = 0;
};

}  // namespace

int RunOpenWindow(OPENFILENAMEA* request, int* caught_signal) {
  return OpenWindow(request).Run(caught_signal);
}

}  // namespace posix_dialog::desktop
