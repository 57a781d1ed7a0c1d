// The terminal Open dialog's main loop and its conversation with the hook.
#include "open_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
        model_(type_.patterns),
        exchange_(request),
        details_(LoadFileDetails) {
    labels_.title = request->lpstrTitle != nullptr ? request->lpstrTitle : "Open";
    labels_.file_type = type_.description;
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

    // Redraw only when something changed: a key, a resize, or details that
    // arrived; an idle dialog then costs nothing between polls.
    bool stale = true;
    std::uint64_t details_seen = details_.generation();
    for (;;) {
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
      const Step step = model_.Feed(event);
      if (model_.selected() != selected_before) exchange_.Notify(CDN_SELCHANGE);
      switch (step) {
        case Step::kContinue: break;
        case Step::kCancel: return {DialogEnd::kCancelled, 0};
        case Step::kOpenFolder:
          OpenFolder(ResolveName(model_.folder(), model_.request(), rules_.home));
          break;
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

  void OpenFolder(const std::string& folder) {
    details_.Clear();
    std::vector<FolderEntry> entries;
    const int error = ListFolder(folder, &entries);
    std::string problem;
    if (error != 0) problem = "Cannot read this folder: " + std::string(std::strerror(error));
    model_.ShowFolder(folder, std::move(entries), std::move(problem));
    exchange_.Notify(CDN_FOLDERCHANGE);
    if (model_.selected() >= 0)
      exchange_.Notify(CDN_SELCHANGE);  // a new folder selects its first entry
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
};

}  // namespace

DialogResult RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session) {
  return OpenDialog(request, session).Run();
}

}  // namespace terminal_dialog
