// The terminal Open dialog's main loop and its conversation with the hook.
#include "open_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "details_loader.h"
#include "dialog_model.h"
#include "dialog_view.h"
#include "dialog_window.h"
#include "file_types.h"
#include "folder_listing.h"
#include "folder_watch.h"
#include "name_resolution.h"
#include "path_text.h"
#include "request_exchange.h"

namespace terminal_dialog {
namespace {

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string StartingFolder(const OPENFILENAMEA& request) {
  const std::string current = CurrentFolder();
  if (request.lpstrInitialDir == nullptr || request.lpstrInitialDir[0] == '\0') return current;
  const std::string expanded = ExpandFolderText(
      request.lpstrInitialDir, [](const std::string& name) { return std::getenv(name.c_str()); });
  const std::string folder = ResolveName(current, expanded, "");
  return ProbePath(folder) == PathKind::kFolder ? folder : current;
}

constexpr int kWheelRows = 3;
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
    OpenFolder(StartingFolder(*request_));
    const std::string initial_name(request_->lpstrFile,
                                   strnlen(request_->lpstrFile, request_->nMaxFile));
    if (!initial_name.empty()) model_.SetName(initial_name);

    // Redraw only when something changed: a key, a resize, details that
    // arrived, or the folder itself; an idle dialog costs nothing between
    // polls.
    bool stale = true;
    std::uint64_t details_seen = details_.generation();
    for (;;) {
      if (WatchFolder()) stale = true;
      if (stale || details_.generation() != details_seen) {
        details_seen = details_.generation();
        model_.SetPageRows(ListRows(session_->height()));
        RequestDetails();
        DrawDialog(model_, labels_, [this](const FolderEntry& entry) {
          return details_.Find(ChildPath(model_.folder(), entry.name));
        });
        stale = false;
      }
      KeyEvent event;
      const Input input = session_->ReadKey(&event);
      if (session_->caught_signal() != 0) return {DialogEnd::kCancelled, 0};
      if (input == Input::kGone) return {DialogEnd::kFailed, CDERR_DIALOGFAILURE};
      if (input == Input::kResize) stale = true;
      if (input != Input::kKey) continue;
      stale = true;

      const int selected_before = model_.selected();
      const Step step = Feed(event);
      if (model_.selected() != selected_before) exchange_.Notify(CDN_SELCHANGE);
      switch (step) {
        case Step::kContinue: break;
        case Step::kCancel: return {DialogEnd::kCancelled, 0};
        case Step::kRefresh: Reread(); break;
        case Step::kOpenFolder: {
          // Going up selects the folder the user came from.
          const std::string came_from =
              model_.request() == ".." ? LastComponent(model_.folder()) : "";
          OpenFolder(ResolveName(model_.folder(), model_.request(), rules_.home), came_from);
          break;
        }
        case Step::kConfirm: {
          DialogResult result{};
          if (Confirm(&result)) return result;
          break;
        }
      }
    }
  }

 private:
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
    const Hit hit = HitTest(event.y, event.x, session_->height(), session_->width(), model_);
    switch (event.key) {
      case Key::kWheelUp: model_.Scroll(-kWheelRows); return Step::kContinue;
      case Key::kWheelDown: model_.Scroll(kWheelRows); return Step::kContinue;
      case Key::kMouseClick:
      case Key::kMouseDoubleClick:
        if (hit.kind == Hit::kOpen) return model_.Feed({Key::kEnter, ""});
        if (hit.kind == Hit::kCancel) return Step::kCancel;
        if (hit.kind != Hit::kListRow) return Step::kContinue;
        return event.key == Key::kMouseClick ? model_.Click(hit.row) : model_.DoubleClick(hit.row);
      default: return model_.Feed(event);
    }
  }

  void OpenFolder(const std::string& folder, const std::string& select = "") {
    details_.Clear();
    std::vector<FolderEntry> entries;
    const int error = ListFolder(folder, &entries);
    std::string problem;
    if (error != 0) problem = "Cannot read this folder: " + std::string(std::strerror(error));
    model_.ShowFolder(folder, std::move(entries), std::move(problem), select);
    watch_.Watch(folder);
    last_read_ = std::chrono::steady_clock::now();
    exchange_.Notify(CDN_FOLDERCHANGE);
    exchange_.Notify(CDN_SELCHANGE);  // the platform's order, selection or not
  }

  // The same folder again, keeping the selection and the typed name.
  void Reread() {
    details_.Clear();
    std::vector<FolderEntry> entries;
    const auto started = std::chrono::steady_clock::now();
    ListFolder(model_.folder(), &entries);
    last_read_ = std::chrono::steady_clock::now();
    read_cost_ = last_read_ - started;
    model_.Refresh(std::move(entries));
  }

  // Follows changes to the folder on screen. Entries coming and going are
  // gathered into at most a few reads a second (fewer for a folder slow to
  // read); a file that only grew needs its details read again, not the
  // folder. Returns true when there is something new to draw.
  bool WatchFolder() {
    const FolderChange change = watch_.Poll();
    if (change == FolderChange::kEntries) pending_reread_ = true;
    if (change == FolderChange::kContents) details_.Clear();
    if (pending_reread_) {
      const auto wait =
          std::max<std::chrono::steady_clock::duration>(kRereadInterval, 4 * read_cost_);
      if (std::chrono::steady_clock::now() - last_read_ >= wait) {
        pending_reread_ = false;
        Reread();
        return true;
      }
    }
    return change == FolderChange::kContents;
  }

  // Handles a confirmed name. Returns true when the dialog ends, with *result.
  // Whatever keeps it open says why on the message line, the name quoted so
  // that a trailing space shows.
  bool Confirm(DialogResult* result) {
    const std::string typed = model_.request();
    const Resolution resolution = ResolveConfirmedName(model_.folder(), typed, rules_, ProbePath);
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

  OPENFILENAMEA* request_;
  TerminalSession* session_;
  FileType type_;
  DialogModel model_;
  RequestExchange exchange_;
  DialogLabels labels_;
  ConfirmRules rules_;
  DetailsLoader details_;
  FolderWatch watch_;
  bool pending_reread_ = false;
  std::chrono::steady_clock::time_point last_read_;
  std::chrono::steady_clock::duration read_cost_{};
};

}  // namespace

DialogResult RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session) {
  return OpenDialog(request, session).Run();
}

}  // namespace terminal_dialog
