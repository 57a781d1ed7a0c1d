// The terminal Open dialog's main loop and its conversation with the hook.
#include "terminal/open_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/folders/folder_reader.h"
#include "core/folders/folder_watch.h"
#include "core/names/file_types.h"
#include "core/names/name_resolution.h"
#include "core/names/path_text.h"
#include "core/request/request_exchange.h"
#include "core/sound/sound_output.h"
#include "core/sound/sound_player.h"
#include "core/support/worker_thread.h"
#include "core/wave/details_loader.h"
#include "dialog_window.h"
#include "terminal/model/dialog_model.h"
#include "terminal/view/dialog_view.h"

namespace posix_dialog::terminal {
namespace {

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Where the dialog starts: the request's folder text, expanded, when it
// names a folder; else the current one. Touches the file system: run on a
// worker.
std::string StartingFolder(const std::string& initial_dir) {
  const std::string current = CurrentFolder();
  if (initial_dir.empty()) return current;
  const std::string expanded = ExpandFolderText(
      initial_dir, [](const std::string& name) { return std::getenv(name.c_str()); });
  const std::string folder = ResolveName(current, expanded, "");
  return ProbePath(folder) == PathKind::kFolder ? folder : current;
}

constexpr int kWheelRows = 3;
// A check that answers within this is used at once, with nothing on screen.
constexpr std::chrono::milliseconds kQuickCheck{150};
constexpr std::chrono::milliseconds kQuickRead{30};
// How long the selection must rest before audition plays it.
constexpr std::chrono::milliseconds kSettle{400};
constexpr std::chrono::milliseconds kProgressInterval{100};
// How long a key is waited for: briefly while a folder streams in (its end
// is drawn at once), a little longer while other work runs, long when idle.
constexpr int kReadingPoll = 2;
constexpr std::chrono::seconds kFreshRead{2};
constexpr int kBusyPoll = 10;
constexpr int kIdlePoll = 100;
constexpr std::chrono::milliseconds kRereadInterval{300};

std::string Home() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "/";
}

class OpenDialog {
 public:
  OpenDialog(OPENFILENAMEA* request, TerminalSession* session)
      : request_(request),
        session_(session),
        type_(SelectFileType(ParseFileTypes(request->lpstrFilter), request->nFilterIndex)),
        model_(type_.patterns, type_.description),
        exchange_(request),
        details_(LoadFileDetails) {
    labels_.title = request->lpstrTitle != nullptr ? request->lpstrTitle : "Open";
    rules_.default_extension = request->lpstrDefExt != nullptr ? request->lpstrDefExt : "";
    rules_.must_exist = (request->Flags & OFN_FILEMUSTEXIST) != 0;
    rules_.home = Home();
  }

  DialogResult Run() {
    exchange_.InitDialog();
    // The platform's order: initialized, then the first folder, then its selection.
    exchange_.Notify(CDN_INITDONE);
    const std::string initial_dir =
        request_->lpstrInitialDir != nullptr ? request_->lpstrInitialDir : "";
    start_probe_ = std::make_unique<BackgroundCall<std::string>>(
        [initial_dir] { return StartingFolder(initial_dir); });
    if (start_probe_->WaitFor(kQuickCheck)) OpenStartingFolder();
    const std::string initial_name(request_->lpstrFile,
                                   strnlen(request_->lpstrFile, request_->nMaxFile));
    if (!initial_name.empty()) model_.SetName(initial_name);

    // Redraw only when something changed: a key, a resize, details that
    // arrived, the folder's entries or order, or the folder itself; an idle
    // dialog costs nothing between polls.
    bool stale = true;
    std::uint64_t details_seen = details_.generation();
    auto last_draw = std::chrono::steady_clock::now();
    for (;;) {
      DialogResult result{};
      if (start_probe_ != nullptr && start_probe_->ready()) {
        OpenStartingFolder();
        stale = true;
      }
      if (TakeFolderProgress()) stale = true;
      if (WatchFolder()) stale = true;
      if (check_ != nullptr && check_->ready()) {
        stale = true;
        if (FinishConfirm(&result)) return result;
      }
      if (FollowPlayer()) stale = true;
      const bool busy = start_probe_ != nullptr || reader_.active() || sorter_ != nullptr ||
                        indexer_ != nullptr || refresher_ != nullptr || order_pending_ ||
                        check_ != nullptr || !audition_path_.empty();
      // Only the first moments of a read are worth polling for often: a read
      // that stalls (an unreachable mount) is not.
      const auto now = std::chrono::steady_clock::now();
      const bool fresh_read = reader_.active() && now - read_started_ < kFreshRead;
      session_->SetPollMilliseconds(fresh_read ? kReadingPoll : busy ? kBusyPoll : kIdlePoll);
      // While a huge folder streams in, a few frames a second say enough.
      const bool throttled = model_.reading() && now - last_draw < kProgressInterval;
      if ((stale && !throttled) || details_.generation() != details_seen) {
        details_seen = details_.generation();
        model_.SetPageRows(ListRows(session_->height()));
        // Rows on screen still change while a folder is read; their details
        // would only compete with the read.
        if (!model_.reading()) RequestDetails();
        DrawDialog(model_, labels_, [this](const FolderEntry& entry) {
          return details_.Find(ChildPath(model_.folder(), entry.name));
        });
        stale = false;
        last_draw = now;
        StartFolderFollowUps();
      }
      KeyEvent event;
      const Input input = session_->ReadKey(&event);
      if (session_->caught_signal() != 0) return {DialogEnd::kCancelled, 0};
      if (input == Input::kGone) return {DialogEnd::kFailed, CDERR_DIALOGFAILURE};
      if (input == Input::kResize) stale = true;
      if (input != Input::kKey) continue;
      stale = true;
      // While a name or the starting folder is being checked, only Esc
      // counts: it cancels, whatever the file system is doing.
      if (check_ != nullptr || start_probe_ != nullptr) {
        if (event.key == Key::kEscape) return {DialogEnd::kCancelled, 0};
        continue;
      }

      const int selected_before = model_.selected();
      const Step step = Feed(event);
      if (model_.selected() != selected_before) {
        exchange_.Notify(CDN_SELCHANGE);
        SelectionMoved();
      }
      switch (step) {
        case Step::kContinue: break;
        case Step::kCancel: return {DialogEnd::kCancelled, 0};
        case Step::kRefresh: Reread(); break;
        case Step::kPlay: PlayOrStop(); break;
        case Step::kAudition:
          audition_ = !audition_;
          labels_.audition = audition_;
          model_.SetMessage(audition_ ? "Audition on: each file you settle on plays (F2: off)"
                                      : "Audition off");
          if (audition_) SelectionMoved();
          break;
        case Step::kOpenFolder: {
          // Going up selects the folder the user came from.
          const std::string came_from =
              model_.request() == ".." ? LastComponent(model_.folder()) : "";
          OpenFolder(ResolveName(model_.folder(), model_.request(), rules_.home), came_from);
          break;
        }
        case Step::kConfirm:
          if (StartConfirm(&result)) return result;
          break;
      }
    }
  }

 private:
  // The file under the selection, or empty for a folder or no selection.
  std::string SelectedFile() const {
    if (model_.selected() < 0) return "";
    const FolderEntry& entry = model_.visible(static_cast<std::size_t>(model_.selected()));
    return entry.is_folder ? "" : ChildPath(model_.folder(), entry.name);
  }

  void PlayOrStop() {
    if (!SoundOutputAvailable()) {
      model_.SetMessage("Playback is not built in here (no ALSA)");
      return;
    }
    if (player_.status().playing) {
      player_.Stop();
      return;
    }
    const std::string file = SelectedFile();
    if (file.empty()) {
      model_.SetMessage("Select a file to play it");
      return;
    }
    player_.Play(file);
  }

  // Moving on stops the sound; with audition on, the file the user settles
  // on plays after a short pause, so that a held arrow key plays nothing.
  void SelectionMoved() {
    const PlayerStatus status = player_.status();
    if (status.playing && status.path != SelectedFile()) player_.Stop();
    audition_path_.clear();
    if (audition_ && SoundOutputAvailable()) {
      audition_path_ = SelectedFile();
      audition_due_ = std::chrono::steady_clock::now() + kSettle;
    }
  }

  // Starts a due audition, and takes news from the player. Returns true
  // when there is something new to draw.
  bool FollowPlayer() {
    if (!audition_path_.empty() && std::chrono::steady_clock::now() >= audition_due_) {
      player_.Play(audition_path_);
      audition_path_.clear();
    }
    const std::uint64_t generation = player_.generation();
    if (generation == player_seen_) return false;
    player_seen_ = generation;
    const PlayerStatus status = player_.status();
    if (!status.problem.empty() && status.problem != problem_shown_) {
      model_.SetMessage(status.problem);
    }
    problem_shown_ = status.problem;
    labels_.playing = status.playing ? LastComponent(status.path) : "";
    labels_.play_position = status.position;
    return true;
  }

  void OpenStartingFolder() {
    const std::string folder = start_probe_->take();
    start_probe_.reset();
    OpenFolder(folder);
  }

  // Takes what the folder reader has brought. Returns true when there is
  // something new to draw.
  bool TakeFolderProgress() {
    if (sorter_ != nullptr && sorter_->ready()) {
      model_.SetOrder(sorting_, sorter_->take());
      sorter_.reset();
      StartIndexing(std::move(sorting_));
      return true;
    }
    if (refresher_ != nullptr && refresher_->ready()) {
      model_.Refresh(refreshed_, refresher_->take());
      if (!refresh_problem_.empty()) model_.SetMessage(refresh_problem_);
      refresher_.reset();
      StartIndexing(std::move(refreshed_));
      return true;
    }
    if (indexer_ != nullptr && indexer_->ready()) {
      model_.SetNameIndex(indexing_, indexer_->take());
      indexer_.reset();
      indexing_.reset();
    }
    if (!reader_.active()) return false;
    FolderProgress progress = reader_.Take();
    const bool news = !progress.batches.empty() || progress.done;
    for (std::vector<FolderEntry>& batch : progress.batches) {
      if (refreshing_) {
        refreshed_->insert(refreshed_->end(), std::make_move_iterator(batch.begin()),
                           std::make_move_iterator(batch.end()));
      } else {
        model_.AddEntries(std::move(batch));
      }
    }
    if (progress.done) {
      std::string problem;
      if (progress.error != 0) {
        problem = "Cannot read this folder: " + std::string(std::strerror(progress.error));
      }
      if (refreshing_) {
        // The folder on screen stays as it was until the new one is in
        // order, on a worker: a huge folder that keeps changing never
        // holds the keys. A folder removed or closed to us while shown
        // then says so, rather than just emptying.
        refreshing_ = false;
        refresh_problem_ = std::move(problem);
        refresher_ = std::make_unique<BackgroundCall<OrderedEntries>>(
            [entries = refreshed_, filter = model_.filter()] {
              return OrderEntries(*entries, filter);
            });
      } else {
        model_.FinishReading(std::move(problem));
        // Watched once it has answered: a stalled mount would stall this too.
        watch_pending_ = true;
        order_pending_ = true;
      }
      last_read_ = std::chrono::steady_clock::now();
      read_cost_ = last_read_ - read_started_;
    }
    return news;
  }

  // The index type-ahead looks names up in, once the order is in.
  void StartIndexing(std::shared_ptr<const EntryList> entries) {
    indexing_ = std::move(entries);
    indexer_ = std::make_unique<BackgroundCall<std::vector<std::uint32_t>>>(
        [entries = indexing_] { return IndexByName(*entries); });
  }

  // Work that follows a read, started once its first frame is out, so that
  // it does not compete with drawing it: the full order on a worker (the
  // first rows are in order already), and the folder's watch (adding one
  // walks the whole folder in the kernel).
  void StartFolderFollowUps() {
    if (order_pending_) {
      order_pending_ = false;
      sorting_ = model_.entries();
      sorter_ = std::make_unique<BackgroundCall<OrderedEntries>>(
          [entries = sorting_, filter = model_.filter()] {
            return OrderEntries(*entries, filter);
          });
    }
    if (watch_pending_) {
      watch_pending_ = false;
      watch_.Watch(model_.folder());
    }
  }

  // Handles a confirmed name: its checks touch the file system, so they run
  // on a worker; a quick answer is used at once, a slow one says
  // "Checking..." while Esc stays live. Returns true when the dialog ends.
  bool StartConfirm(DialogResult* result) {
    const std::string folder = model_.folder();
    const std::string typed = model_.request();
    const ConfirmRules rules = rules_;
    check_typed_ = typed;
    check_ = std::make_unique<BackgroundCall<Resolution>>(
        [folder, typed, rules] { return ResolveConfirmedName(folder, typed, rules, ProbePath); });
    if (check_->WaitFor(kQuickCheck)) return FinishConfirm(result);
    model_.SetMessage("Checking...");
    return false;
  }

  // Acts on a finished check. Returns true when the dialog ends, with
  // *result. Whatever keeps it open says why on the message line, the name
  // quoted so that a trailing space shows.
  bool FinishConfirm(DialogResult* result) {
    const Resolution resolution = check_->take();
    check_.reset();
    const std::string& typed = check_typed_;
    model_.SetMessage("");
    switch (resolution.verdict) {
      case Verdict::kInvalidPath:
        model_.SetMessage("The path is not valid: it holds a control character: " +
                          Quoted(resolution.path));
        return false;
      case Verdict::kMissing:
        model_.SetMessage("File does not exist: " + Quoted(typed));
        return false;
      case Verdict::kInaccessible:
        model_.SetMessage("Cannot open " + Quoted(typed) + ": " + std::strerror(resolution.error));
        return false;
      case Verdict::kOpenFolder: OpenFolder(resolution.path); return false;
      case Verdict::kConfirm: break;
    }

    switch (exchange_.OfferPath(resolution.path)) {
      case Offer::kAccepted: *result = {DialogEnd::kAccepted, 0}; return true;
      case Offer::kRefused:
        model_.SetMessage("This name was not accepted: " + Quoted(LastComponent(resolution.path)));
        return false;
      case Offer::kTooLong:
        // The user did choose a file; ending with nothing would hide why.
        model_.SetMessage("The path is too long: " + std::to_string(resolution.path.size()) +
                          " bytes; at most " + std::to_string(request_->nMaxFile - 1) + ".");
        return false;
    }
    return false;
  }

  static std::string Quoted(const std::string& text) { return "'" + text + "'"; }

  // Details for the files on screen, and the preview of the selected one.
  void RequestDetails() {
    std::vector<std::string> on_screen;
    const std::size_t end =
        std::min(model_.visible_count(),
                 static_cast<std::size_t>(model_.top() + ListRows(session_->height())));
    for (std::size_t row = static_cast<std::size_t>(model_.top()); row < end; ++row) {
      const FolderEntry& entry = model_.visible(row);
      if (!entry.is_folder) on_screen.push_back(ChildPath(model_.folder(), entry.name));
    }
    std::string preview;
    if (model_.show_preview() && PreviewFits(session_->width()) && model_.selected() >= 0) {
      const FolderEntry& entry = model_.visible(static_cast<std::size_t>(model_.selected()));
      if (!entry.is_folder) preview = ChildPath(model_.folder(), entry.name);
    }
    details_.Want(on_screen, preview);
  }

  // Keys go to the model; the mouse is placed on the screen's layout first.
  Step Feed(const KeyEvent& event) {
    switch (event.key) {
      case Key::kWheelUp: model_.Scroll(-kWheelRows); return Step::kContinue;
      case Key::kWheelDown: model_.Scroll(kWheelRows); return Step::kContinue;
      case Key::kMouseClick:
      case Key::kMouseDoubleClick: {
        const Hit hit = HitTest(event.y, event.x, session_->height(), session_->width(), model_);
        if (hit.kind == Hit::kOpen) return model_.Feed({Key::kEnter, ""});
        if (hit.kind == Hit::kCancel) return Step::kCancel;
        if (hit.kind != Hit::kListRow) return Step::kContinue;
        return event.key == Key::kMouseClick ? model_.Click(hit.row) : model_.DoubleClick(hit.row);
      }
      default: return model_.Feed(event);
    }
  }

  void OpenFolder(const std::string& folder, const std::string& select = "") {
    details_.Clear();
    sorter_.reset();  // an order for the folder left behind is of no use
    sorting_.reset();
    indexer_.reset();
    indexing_.reset();
    order_pending_ = false;
    watch_pending_ = false;
    refreshing_ = false;
    refreshed_.reset();
    refresher_.reset();
    pending_reread_ = false;
    model_.StartReading(folder, select);
    read_started_ = std::chrono::steady_clock::now();
    reader_.Start(folder);
    // A small folder then shows whole in the first frame; a big one's first
    // entries are placed while the rest are still being read.
    const auto deadline = read_started_ + kQuickRead;
    while (reader_.active() && reader_.WaitForNews(deadline)) TakeFolderProgress();
    exchange_.Notify(CDN_FOLDERCHANGE);
    exchange_.Notify(CDN_SELCHANGE);  // the platform's order, selection or not
  }

  // The same folder again, keeping the selection and the typed name: read
  // whole and ordered on workers, then shown at once.
  void Reread() {
    if (Rereading()) return;  // a read under way shows the folder as it is
    details_.Clear();
    refreshing_ = true;
    refreshed_ = std::make_shared<EntryList>();
    read_started_ = std::chrono::steady_clock::now();
    reader_.Start(model_.folder());
  }

  // Follows changes to the folder on screen. Entries coming and going are
  // gathered into at most a few reads a second (fewer for a folder slow to
  // read); a file that only grew needs its details read again, not the
  // folder. Returns true when there is something new to draw.
  bool WatchFolder() {
    const FolderChange change = watch_.Poll();
    if (change == FolderChange::kEntries) pending_reread_ = true;
    if (change == FolderChange::kContents) details_.Clear();
    if (pending_reread_ && !Rereading()) {
      const auto wait =
          std::max<std::chrono::steady_clock::duration>(kRereadInterval, 4 * read_cost_);
      if (std::chrono::steady_clock::now() - last_read_ >= wait) {
        pending_reread_ = false;
        Reread();
      }
    }
    return change == FolderChange::kContents;
  }

  OPENFILENAMEA* request_;
  TerminalSession* session_;
  FileType type_;
  DialogModel model_;
  RequestExchange exchange_;
  DialogLabels labels_;
  ConfirmRules rules_;
  DetailsLoader details_;
  FolderWatch watch_;
  FolderReader reader_;
  bool Rereading() const { return reader_.active() || refresher_ != nullptr; }

  bool refreshing_ = false;                                    // the reader reads for a refresh
  std::shared_ptr<EntryList> refreshed_;                       // a refresh's entries, until shown
  std::unique_ptr<BackgroundCall<OrderedEntries>> refresher_;  // orders them
  std::string refresh_problem_;
  std::unique_ptr<BackgroundCall<OrderedEntries>> sorter_;
  std::shared_ptr<const EntryList> sorting_;  // what sorter_ orders
  std::unique_ptr<BackgroundCall<std::vector<std::uint32_t>>> indexer_;
  std::shared_ptr<const EntryList> indexing_;  // what indexer_ indexes
  bool order_pending_ = false;
  bool watch_pending_ = false;
  std::unique_ptr<BackgroundCall<std::string>> start_probe_;
  std::unique_ptr<BackgroundCall<Resolution>> check_;
  std::string check_typed_;
  SoundPlayer player_;
  bool audition_ = false;
  std::string audition_path_;  // to play once the user has settled on it
  std::chrono::steady_clock::time_point audition_due_;
  std::uint64_t player_seen_ = 0;
  std::string problem_shown_;
  bool pending_reread_ = false;
  std::chrono::steady_clock::time_point read_started_;
  std::chrono::steady_clock::time_point last_read_;
  std::chrono::steady_clock::duration read_cost_{};
};

}  // namespace

DialogResult RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session) {
  return OpenDialog(request, session).Run();
}

}  // namespace posix_dialog::terminal
