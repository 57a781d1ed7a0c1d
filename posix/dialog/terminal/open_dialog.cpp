// The terminal Open dialog's main loop: keys to the model, the model's
// steps to the core's list and session, and one frame drawn per wake-up.
#include "terminal/open_dialog.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/details/details_loader.h"
#include "core/list/folder_list.h"
#include "core/list/folder_peek.h"
#include "core/names/path_text.h"
#include "core/session/dialog_session.h"
#include "core/session/starting_folder.h"
#include "core/sound/audition.h"
#include "core/sound/sound_output.h"
#include "core/sound/sound_player.h"
#include "core/support/wakeup.h"
#include "core/support/words.h"
#include "i18n.h"
#include "terminal/keys/key_table.h"
#include "terminal/model/dialog_model.h"
#include "terminal/view/dialog_view.h"
#include "terminal/view/list_columns.h"
#include "terminal/view/palette.h"

namespace posix_dialog::terminal {
namespace {

constexpr int kWheelRows = 3;
// A small folder is read within this, and so shows whole in its first frame.
constexpr std::chrono::milliseconds kQuickRead{30};
// While a huge folder streams in, a few frames a second say enough.
constexpr std::chrono::milliseconds kProgressInterval{100};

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

EntryFilter RequestFilter(const DialogRequest& request) {
  return {false, request.types[request.type_index].patterns};
}

class OpenDialog {
 public:
  OpenDialog(OPENFILENAMEA* record, TerminalSession* terminal)
      : terminal_(terminal),
        wakeup_(std::make_shared<Wakeup>()),
        session_(record, wakeup_),
        list_(RequestFilter(session_.request()), wakeup_),
        model_(&list_, session_.request().types[session_.request().type_index].patterns,
               session_.request().types[session_.request().type_index].description),
        details_(common::LoadFileDetails, wakeup_),
        peek_(wakeup_),
        player_(wakeup_) {
    labels_.title = session_.request().title;
  }

  // Sleeps until something happens (a key, a worker's news, the folder's
  // watch, a signal, or the next thing that is due), takes everything that
  // is ready, and draws once.
  DialogEnd Run() {
    StartPalette();
    if (const std::optional<std::string> folder = session_.Begin()) OpenFolder(*folder);

    bool stale = true;
    std::uint64_t details_seen = details_.generation();
    std::chrono::steady_clock::time_point last_draw;
    for (;;) {
      wakeup_->Drain();  // before looking, so that later news wakes us again
      DialogEnd result = DialogEnd::kCancelled;
      if (const std::optional<std::string> folder = session_.TakeStartingFolder()) {
        OpenFolder(*folder);
        stale = true;
      }
      if (TakeListNews()) stale = true;
      if (TakePeek()) stale = true;
      if (const std::optional<Conclusion> conclusion = session_.TakeConclusion()) {
        stale = true;
        if (ActOn(*conclusion, &result)) return result;
      }
      if (FollowPlayer()) stale = true;
      if (details_.generation() != details_seen) stale = true;

      const auto now = std::chrono::steady_clock::now();
      std::optional<std::chrono::steady_clock::time_point> due =
          Earlier(list_.next_deadline(), audition_.due());
      if (stale && list_.reading() && now - last_draw < kProgressInterval) {
        due = Earlier(due, last_draw + kProgressInterval);
      } else if (stale) {
        details_seen = details_.generation();
        Draw();
        stale = false;
        last_draw = now;
        list_.FirstFrameShown();
      }

      terminal_->Wait({wakeup_->descriptor(), list_.watch_descriptor()}, MillisecondsUntil(due));
      // Keys that arrived together are taken together and drawn once.
      KeyEvent event;
      for (;;) {
        const Input input = terminal_->ReadKey(&event);
        if (terminal_->caught_signal() != 0) return DialogEnd::kCancelled;
        if (input == Input::kGone) return DialogEnd::kFailed;
        if (input == Input::kIdle) break;
        stale = true;
        if (input == Input::kKey && HandleKey(event, &result)) return result;
      }
    }
  }

 private:
  // Takes the list's news; files whose contents changed lose their details;
  // a folder that cannot be read (whole or in part) says so on the message
  // line, and in the empty list once the message line has moved on.
  bool TakeListNews() {
    const int selected = list_.selected();
    if (!list_.Take()) return false;
    model_.ListChanged();
    SayProblem();
    const std::set<std::string> changed = list_.TakeChangedFiles();
    if (!changed.empty()) {
      std::vector<std::string> paths;
      for (const std::string& name : changed) paths.push_back(ChildPath(list_.folder(), name));
      details_.Forget(paths);
    }
    if (list_.selected() != selected) SelectionMoved();
    return true;
  }

  void SayProblem() {
    if (list_.problem() == problem_shown_) return;
    problem_shown_ = list_.problem();
    if (!problem_shown_.empty()) model_.SetMessage(problem_shown_, Tone::kRefusal);
  }

  void Draw() {
    model_.SetPageRows(ListRows(terminal_->height()));
    model_.SetPreviewRoom(PreviewFits(terminal_->width()));
    const HelpPaging paging = PageHelp(terminal_->height(), terminal_->width());
    model_.SetHelpPaging(paging.page, paging.last_top);
    // Rows on screen still change while a folder is read; their details
    // would only compete with the read.
    if (!list_.reading()) RequestDetails();
    DrawDialog(model_, labels_, [this](const FolderEntry& entry) {
      return details_.Find(ChildPath(list_.folder(), entry.name));
    });
  }

  void SelectionMoved() {
    session_.SelectionChanged();
    audition_.Moved(SelectedFile());
  }

  // Acts on one key. Returns true when the dialog ends, with *result.
  bool HandleKey(const KeyEvent& event, DialogEnd* result) {
    // While a name or the starting folder is being checked, only Esc and
    // [ Cancel ] count: they cancel, whatever the file system is doing.
    if (session_.checking() || session_.starting()) {
      const bool cancel = event.key == Key::kEscape ||
                          ((event.key == Key::kMouseClick || event.key == Key::kMouseDoubleClick) &&
                           HitOf(event).kind == Hit::kCancel);
      if (!cancel) return false;
      *result = DialogEnd::kCancelled;
      return true;
    }
    const int selected_before = list_.selected();
    const Step step = Feed(event);
    if (list_.selected() != selected_before) SelectionMoved();
    switch (step) {
      case Step::kContinue: break;
      case Step::kCancel: *result = DialogEnd::kCancelled; return true;
      case Step::kRefresh:
        details_.Clear();
        peek_.Forget();
        list_.Reread();
        break;
      case Step::kPlay: PlayOrStop(); break;
      case Step::kAudition:
        audition_.Toggle(SelectedFile());
        labels_.audition = audition_.on();
        model_.SetMessage(audition_.on()
                              // TRANSLATORS: %s is the key that switches audition off.
                              ? Fill(_("Audition on: each file you settle on plays (%s: off)"),
                                     {KeyShortName(Key::kAudition)})
                              : _("Audition off"));
        break;
      case Step::kOpenFolder: {
        // Going up selects the folder the user came from.
        const std::string came_from = model_.request() == ".." ? LastComponent(list_.folder()) : "";
        OpenFolder(ResolveName(list_.folder(), model_.request(), session_.request().rules.home),
                   came_from);
        break;
      }
      case Step::kConfirm: return StartConfirm(result);
      case Step::kListFolder:
        // A small folder answers before the next frame; a slow one on its own time.
        peek_text_ = model_.request();
        peek_.Want(ResolveName(list_.folder(), peek_text_, session_.request().rules.home),
                   kQuickRead);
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
    if (!listing->status.ok()) {
      // TRANSLATORS: %1$s is a folder's name as typed, in quotes; %2$s the system's reason.
      problem = Fill(_("Cannot read %1$s: %2$s"), {Quoted(peek_text_), listing->status.message()});
    }
    model_.SetPathListing(peek_text_, std::move(listing->entries), std::move(problem));
    return true;
  }

  // The file under the selection, or empty for a folder or no selection.
  std::string SelectedFile() const {
    if (list_.selected() < 0) return "";
    const FolderEntry& entry = list_.row(static_cast<std::size_t>(list_.selected()));
    return entry.is_folder ? "" : ChildPath(list_.folder(), entry.name);
  }

  void PlayOrStop() {
    if (!SoundOutputAvailable()) {
      model_.SetMessage(PlaybackNotBuiltInText(), Tone::kWarning);
      return;
    }
    if (player_.status().playing) {
      player_.Stop();
      return;
    }
    const std::string file = SelectedFile();
    if (file.empty()) {
      model_.SetMessage(_("Select a file to play it"), Tone::kWarning);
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
      model_.SetMessage(status.problem, Tone::kRefusal);
      problem_play_ = status.play;
    }
    labels_.playing = status.playing ? LastComponent(status.path) : "";
    labels_.play_position = status.position;
    return true;
  }

  // Handles a confirmed text: a quick check is acted on at once; a slow one
  // says so while Esc stays live. Returns true when the dialog ends, with
  // *result.
  bool StartConfirm(DialogEnd* result) {
    const std::optional<Conclusion> conclusion =
        session_.Confirm(list_.folder(), model_.confirmed());
    if (conclusion.has_value()) return ActOn(*conclusion, result);
    model_.SetMessage(CheckingText());
    return false;
  }

  // Acts on a checked text. Returns true when the dialog ends, with
  // *result. Whatever keeps it open says why on the message line.
  bool ActOn(const Conclusion& conclusion, DialogEnd* result) {
    model_.SetMessage(conclusion.message, Tone::kRefusal);
    switch (conclusion.kind) {
      case Conclusion::kAccepted: *result = DialogEnd::kAccepted; return true;
      case Conclusion::kOpenFolder: OpenFolder(conclusion.folder); return false;
      case Conclusion::kFilter:
        // With a folder, as on the platform: that folder opens, filtered.
        if (!conclusion.folder.empty()) OpenFolder(conclusion.folder);
        model_.ApplyPattern(conclusion.pattern);
        return false;
      case Conclusion::kAsk:
        model_.SetMessage(conclusion.message +
                              // TRANSLATORS: said after why a file may not be wanted ("Cannot
                              // read 'x.wav': ..."); %s is the key that confirms.
                              Fill(_(" — %s again to take it anyway"), {KeyShortName(Key::kEnter)}),
                          Tone::kWarning);
        return false;
      case Conclusion::kStay:
      case Conclusion::kNothing: return false;
    }
    return false;
  }

  // Details for the files on screen, and the preview of the selected one.
  void RequestDetails() {
    std::vector<std::string> on_screen;
    const std::size_t end = std::min(
        list_.size(), static_cast<std::size_t>(model_.top() + ListRows(terminal_->height())));
    for (std::size_t row = static_cast<std::size_t>(model_.top()); row < end; ++row) {
      const FolderEntry& entry = list_.row(row);
      if (!entry.is_folder) on_screen.push_back(ChildPath(list_.folder(), entry.name));
    }
    std::string preview;
    if (model_.show_preview() && PreviewFits(terminal_->width())) preview = SelectedFile();
    details_.Want(on_screen, preview);
  }

  // What a mouse event landed on.
  Hit HitOf(const KeyEvent& event) const {
    return HitTest(event.y, event.x, terminal_->height(), terminal_->width(), model_);
  }

  // Keys go to the model; the mouse is placed on the screen's layout first.
  Step Feed(const KeyEvent& event) {
    switch (event.key) {
      case Key::kWheelUp: model_.Scroll(-kWheelRows); return Step::kContinue;
      case Key::kWheelDown: model_.Scroll(kWheelRows); return Step::kContinue;
      case Key::kMouseClick:
      case Key::kMouseDoubleClick: {
        const Hit hit = HitOf(event);
        if (hit.kind == Hit::kOpen) return model_.Feed({Key::kEnter, ""});
        if (hit.kind == Hit::kCancel) return Step::kCancel;
        if (hit.kind == Hit::kHeader) return model_.SortBy(*ListColumns()[hit.row].sort);
        if (hit.kind != Hit::kListRow) return Step::kContinue;
        return event.key == Key::kMouseClick ? model_.Click(hit.row) : model_.DoubleClick(hit.row);
      }
      default: return model_.Feed(event);
    }
  }

  void OpenFolder(const std::string& folder, const std::string& select = "") {
    details_.Clear();
    peek_.Forget();  // what was listed for completion may have changed by the next visit
    list_.Open(folder, select);
    problem_shown_.clear();
    model_.FolderOpened();
    if (const auto preset = session_.TakePresetName(); preset && !preset->empty()) {
      model_.SetName(*preset);
    }
    // A small folder then shows whole in the first frame; a big one's first
    // entries are placed while the rest are still being read.
    const auto deadline = std::chrono::steady_clock::now() + kQuickRead;
    while (list_.WaitForNews(deadline)) list_.Take();
    model_.ListChanged();
    SayProblem();
    session_.FolderShown();
  }

  TerminalSession* terminal_;
  WakeupPtr wakeup_;  // every worker below signals it when it has news
  DialogSession session_;
  FolderList list_;
  DialogModel model_;
  DialogLabels labels_;
  DetailsLoader details_;
  FolderPeek peek_;        // the folder a typed path names, for completion there
  std::string peek_text_;  // that folder as typed
  SoundPlayer player_;
  Audition audition_{&player_};
  std::uint64_t player_seen_ = 0;
  std::uint64_t problem_play_ = 0;  // the Play whose problem the message line got
  std::string problem_shown_;       // the folder's problem the message line got
};

}  // namespace

DialogEnd RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session) {
  return OpenDialog(request, session).Run();
}

}  // namespace posix_dialog::terminal
