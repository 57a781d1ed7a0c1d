// The terminal Open dialog's main loop and its conversation with the hook.
#include "terminal/open_dialog.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/folders/folder_loader.h"
#include "core/folders/folder_peek.h"
#include "core/names/file_types.h"
#include "core/names/name_resolution.h"
#include "core/names/path_text.h"
#include "core/names/starting_folder.h"
#include "core/request/confirm_check.h"
#include "core/request/confirmation.h"
#include "core/request/request_exchange.h"
#include "core/sound/audition.h"
#include "core/sound/sound_output.h"
#include "core/sound/sound_player.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"
#include "core/wave/details_loader.h"
#include "dialog_window.h"
#include "terminal/model/dialog_model.h"
#include "terminal/session/key_table.h"
#include "terminal/view/dialog_view.h"

namespace posix_dialog::terminal {
namespace {

constexpr int kWheelRows = 3;
// A small folder is read within this, and so shows whole in its first frame.
constexpr std::chrono::milliseconds kQuickRead{30};
// While a huge folder streams in, a few frames a second say enough.
constexpr std::chrono::milliseconds kProgressInterval{100};

// Hands what the folder loader brings to the model; files' details go stale
// with the entries they belong to.
class ModelSink : public FolderSink {
 public:
  ModelSink(DialogModel* model, DetailsLoader* details) : model_(model), details_(details) {}

  void AddEntries(std::vector<FolderEntry> batch) override { model_->AddEntries(std::move(batch)); }
  void FinishReading(std::string problem) override { model_->FinishReading(std::move(problem)); }
  void SetOrder(const std::shared_ptr<const EntryList>& entries, OrderedEntries ordered) override {
    model_->SetOrder(entries, std::move(ordered));
  }
  void SetNameIndex(const std::shared_ptr<const EntryList>& entries,
                    std::vector<std::uint32_t> by_name) override {
    model_->SetNameIndex(entries, std::move(by_name));
  }
  void Refresh(std::shared_ptr<EntryList> entries, OrderedEntries ordered,
               std::string problem) override {
    model_->Refresh(std::move(entries), std::move(ordered), std::move(problem));
  }
  void ContentsChanged(const std::set<std::string>& names) override {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(ChildPath(model_->folder(), name));
    details_->Forget(paths);
  }
  std::shared_ptr<const EntryList> entries() const override { return model_->entries(); }
  EntryFilter filter() const override { return model_->filter(); }

 private:
  DialogModel* model_;
  DetailsLoader* details_;
};

// Milliseconds from now until `due`, for a wait: -1 (no limit) for none.
int MillisecondsUntil(std::optional<std::chrono::steady_clock::time_point> due) {
  if (!due.has_value()) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

// The earlier of two deadlines, either of which may be absent.
std::optional<std::chrono::steady_clock::time_point> Earlier(
    std::optional<std::chrono::steady_clock::time_point> a,
    std::optional<std::chrono::steady_clock::time_point> b) {
  if (!a.has_value()) return b;
  if (!b.has_value()) return a;
  return std::min(*a, *b);
}

class OpenDialog {
 public:
  OpenDialog(OPENFILENAMEA* request, TerminalSession* session)
      : request_(request),
        session_(session),
        type_(SelectFileType(ParseFileTypes(request->lpstrFilter), request->nFilterIndex)),
        model_(type_.patterns, type_.description),
        exchange_(request),
        wakeup_(std::make_shared<Wakeup>()),
        details_(common::LoadFileDetails, wakeup_),
        sink_(&model_, &details_),
        loader_(wakeup_),
        peek_(wakeup_),
        player_(wakeup_),
        check_(RulesOf(*request), &exchange_, wakeup_) {
    labels_.title = request->lpstrTitle != nullptr ? request->lpstrTitle : "Open";
  }

  // Sleeps until something happens (a key, a worker's news, the folder's
  // watch, a signal, or the next thing that is due), takes everything that
  // is ready, and draws once.
  DialogEnd Run() {
    exchange_.InitDialog();
    // The platform's order: initialized, then the first folder, then its selection.
    exchange_.Notify(CDN_INITDONE);
    start_probe_ = FindStartingFolder(
        request_->lpstrInitialDir != nullptr ? request_->lpstrInitialDir : "", wakeup_);
    if (start_probe_->WaitFor(kQuickAnswer)) OpenStartingFolder();
    const std::string initial_name(request_->lpstrFile,
                                   strnlen(request_->lpstrFile, request_->nMaxFile));
    if (!initial_name.empty()) model_.SetName(initial_name);

    bool stale = true;
    std::uint64_t details_seen = details_.generation();
    std::chrono::steady_clock::time_point last_draw;
    for (;;) {
      wakeup_->Drain();  // before looking, so that later news wakes us again
      DialogEnd result = DialogEnd::kCancelled;
      if (start_probe_ != nullptr && start_probe_->ready()) {
        OpenStartingFolder();
        stale = true;
      }
      if (loader_.Take(&sink_)) stale = true;
      if (TakePeek()) stale = true;
      if (const std::optional<Conclusion> conclusion = check_.Take()) {
        stale = true;
        if (ActOn(*conclusion, &result)) return result;
      }
      if (FollowPlayer()) stale = true;
      if (details_.generation() != details_seen) stale = true;

      const auto now = std::chrono::steady_clock::now();
      std::optional<std::chrono::steady_clock::time_point> due =
          Earlier(loader_.next_deadline(), audition_.due());
      if (stale && model_.reading() && now - last_draw < kProgressInterval) {
        due = Earlier(due, last_draw + kProgressInterval);
      } else if (stale) {
        details_seen = details_.generation();
        Draw();
        stale = false;
        last_draw = now;
        loader_.FirstFrameShown(sink_);
      }

      session_->Wait({wakeup_->descriptor(), loader_.watch_descriptor()}, MillisecondsUntil(due));
      // Keys that arrived together are taken together and drawn once.
      KeyEvent event;
      for (;;) {
        const Input input = session_->ReadKey(&event);
        if (session_->caught_signal() != 0) return DialogEnd::kCancelled;
        if (input == Input::kGone) return DialogEnd::kFailed;
        if (input == Input::kIdle) break;
        stale = true;
        if (input == Input::kKey && HandleKey(event, &result)) return result;
      }
    }
  }

 private:
  void Draw() {
    model_.SetPageRows(ListRows(session_->height()));
    // Rows on screen still change while a folder is read; their details
    // would only compete with the read.
    if (!model_.reading()) RequestDetails();
    DrawDialog(model_, labels_, [this](const FolderEntry& entry) {
      return details_.Find(ChildPath(model_.folder(), entry.name));
    });
  }

  // Acts on one key. Returns true when the dialog ends, with *result.
  bool HandleKey(const KeyEvent& event, DialogEnd* result) {
    // While a name or the starting folder is being checked, only Esc
    // counts: it cancels, whatever the file system is doing.
    if (check_.running() || start_probe_ != nullptr) {
      if (event.key != Key::kEscape) return false;
      *result = DialogEnd::kCancelled;
      return true;
    }
    const int selected_before = model_.selected();
    const Step step = Feed(event);
    if (model_.selected() != selected_before) {
      exchange_.Notify(CDN_SELCHANGE);
      audition_.Moved(SelectedFile());
    }
    switch (step) {
      case Step::kContinue: break;
      case Step::kCancel: *result = DialogEnd::kCancelled; return true;
      case Step::kRefresh:
        details_.Clear();
        peek_.Forget();
        loader_.Reread();
        break;
      case Step::kPlay: PlayOrStop(); break;
      case Step::kAudition:
        audition_.Toggle(SelectedFile());
        labels_.audition = audition_.on();
        model_.SetMessage(audition_.on() ? "Audition on: each file you settle on plays (" +
                                               KeyShortName(Key::kAudition) + ": off)"
                                         : "Audition off");
        break;
      case Step::kOpenFolder: {
        // Going up selects the folder the user came from.
        const std::string came_from =
            model_.request() == ".." ? LastComponent(model_.folder()) : "";
        OpenFolder(ResolveName(model_.folder(), model_.request(), HomeFolder()), came_from);
        break;
      }
      case Step::kConfirm: return StartConfirm(result);
      case Step::kListFolder:
        // A small folder answers before the next frame; a slow one on its own time.
        peek_text_ = model_.request();
        peek_.Want(ResolveName(model_.folder(), peek_text_, HomeFolder()), kQuickRead);
        TakePeek();
        break;
    }
    return false;
  }

  // Hands a listing for completion in a typed path's folder to the model.
  // Returns true when there was one.
  bool TakePeek() {
    std::optional<PeekedFolder> listing = peek_.Take();
    if (!listing.has_value()) return false;
    std::string problem;
    if (listing->error != 0) {
      problem = "Cannot read " + Quoted(peek_text_) + ": " + std::strerror(listing->error);
    }
    model_.SetPathListing(peek_text_, std::move(listing->entries), std::move(problem));
    return true;
  }

  // The file under the selection, or empty for a folder or no selection.
  std::string SelectedFile() const {
    if (model_.selected() < 0) return "";
    const FolderEntry& entry = model_.visible(static_cast<std::size_t>(model_.selected()));
    return entry.is_folder ? "" : ChildPath(model_.folder(), entry.name);
  }

  void PlayOrStop() {
    if (!SoundOutputAvailable()) {
      model_.SetMessage(kPlaybackNotBuiltIn);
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

  // Starts a due audition, and takes news from the player. Returns true
  // when there is something new to draw.
  bool FollowPlayer() {
    audition_.Tick();
    const std::uint64_t generation = player_.generation();
    if (generation == player_seen_) return false;
    player_seen_ = generation;
    const PlayerStatus status = player_.status();
    // Once per Play: a second file that cannot play says so again.
    if (!status.problem.empty() && status.play != problem_play_) {
      model_.SetMessage(status.problem);
      problem_play_ = status.play;
    }
    labels_.playing = status.playing ? LastComponent(status.path) : "";
    labels_.play_position = status.position;
    return true;
  }

  void OpenStartingFolder() {
    const std::string folder = start_probe_->take();
    start_probe_.reset();
    OpenFolder(folder);
  }

  // Handles a confirmed name: a quick check is acted on at once; a slow one
  // says "Checking..." while Esc stays live. Returns true when the dialog
  // ends, with *result.
  bool StartConfirm(DialogEnd* result) {
    const std::optional<Conclusion> conclusion = check_.Start(model_.folder(), model_.request());
    if (conclusion.has_value()) return ActOn(*conclusion, result);
    model_.SetMessage(kChecking);
    return false;
  }

  // Acts on a checked name. Returns true when the dialog ends, with
  // *result. Whatever keeps it open says why on the message line.
  bool ActOn(const Conclusion& conclusion, DialogEnd* result) {
    model_.SetMessage(conclusion.message);
    switch (conclusion.kind) {
      case Conclusion::kAccepted: *result = DialogEnd::kAccepted; return true;
      case Conclusion::kOpenFolder: OpenFolder(conclusion.folder); return false;
      case Conclusion::kStay: return false;
    }
    return false;
  }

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
    peek_.Forget();  // what was listed for completion may have changed by the next visit
    model_.StartReading(folder, select);
    loader_.Open(folder);
    // A small folder then shows whole in the first frame; a big one's first
    // entries are placed while the rest are still being read.
    const auto deadline = std::chrono::steady_clock::now() + kQuickRead;
    while (loader_.WaitForNews(deadline)) loader_.Take(&sink_);
    exchange_.Notify(CDN_FOLDERCHANGE);
    exchange_.Notify(CDN_SELCHANGE);  // the platform's order, selection or not
  }

  OPENFILENAMEA* request_;
  TerminalSession* session_;
  FileType type_;
  DialogModel model_;
  RequestExchange exchange_;
  DialogLabels labels_;
  WakeupPtr wakeup_;  // every worker below signals it when it has news
  DetailsLoader details_;
  ModelSink sink_;
  FolderLoader loader_;
  FolderPeek peek_;        // the folder a typed path names, for completion there
  std::string peek_text_;  // that folder as typed
  SoundPlayer player_;
  std::unique_ptr<BackgroundCall<std::string>> start_probe_;
  ConfirmCheck check_;
  Audition audition_{&player_};
  std::uint64_t player_seen_ = 0;
  std::uint64_t problem_play_ = 0;  // the Play whose problem the message line got
};
}  // namespace

DialogEnd RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session) {
  return OpenDialog(request, session).Run();
}

}  // namespace posix_dialog::terminal
