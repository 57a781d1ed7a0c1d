// The request read once, and the hook told what happens in its order.
#include "core/session/dialog_session.h"

#include <cstring>
#include <utility>

#include "core/session/starting_folder.h"
#include "i18n.h"

namespace posix_dialog {

// Turns the caller's record into a DialogRequest and runs the dialog's events against the hook.
// Begin() announces the dialog before it looks for the starting folder, and Confirm() hands texts
// to the check, which shares this session's exchange. Both searches return nothing when slow, and
// their results are then collected by a later call.
DialogRequest ReadRequest(const OPENFILENAMEA& record) {
  DialogRequest request;
  request.title = record.lpstrTitle != nullptr ? record.lpstrTitle : _("Open");
  request.initial_dir = record.lpstrInitialDir != nullptr ? record.lpstrInitialDir : "";
  request.types = ParseFileTypes(record.lpstrFilter);
  const FileType selected = SelectFileType(request.types, record.nFilterIndex);
  if (request.types.empty()) request.types.push_back(selected);
  // The selected type is found again by value to get its index. Of identical entries the first
  // wins, and without a match the index stays 0.
  for (std::size_t i = 0; i < request.types.size(); ++i) {
    if (request.types[i].description == selected.description &&
        request.types[i].patterns == selected.patterns) {
      request.type_index = i;
      break;
    }
  }
  request.rules.default_extension = record.lpstrDefExt != nullptr ? record.lpstrDefExt : "";
  request.rules.must_exist = (record.Flags & OFN_FILEMUSTEXIST) != 0;
  request.rules.home = HomeFolder();
  if (record.lpstrFile != nullptr) {
    // The bound stops the read at nMaxFile when the buffer holds no NUL.
    request.preset_name.assign(record.lpstrFile, strnlen(record.lpstrFile, record.nMaxFile));
  }
  return request;
}

// Members are built in declaration order: check_ copies rules from request_ and points at
// exchange_, so it must stay declared after both. The wakeup is copied before it is moved.
DialogSession::DialogSession(OPENFILENAMEA* record, WakeupPtr wakeup)
    : request_(ReadRequest(*record)),
      exchange_(record),
      wakeup_(wakeup),
      check_(request_.rules, &exchange_, std::move(wakeup)) {}

std::optional<std::string> DialogSession::Begin() {
  exchange_.InitDialog();
  exchange_.Notify(CDN_INITDONE);
  start_probe_ = FindStartingFolder(request_.initial_dir, wakeup_);
  if (!start_probe_->WaitFor(kQuickAnswer)) return std::nullopt;
  return TakeStartingFolder();
}

std::optional<std::string> DialogSession::TakeStartingFolder() {
  if (start_probe_ == nullptr || !start_probe_->ready()) return std::nullopt;
  std::string folder = start_probe_->take();
  // Dropping the probe makes starting() false and later calls return nothing.
  start_probe_.reset();
  return folder;
}

std::optional<std::string> DialogSession::TakePresetName() {
  if (preset_taken_) return std::nullopt;
  preset_taken_ = true;
  return request_.preset_name;
}

void DialogSession::FolderShown() {
  check_.ForgetQuestion();
  exchange_.Notify(CDN_FOLDERCHANGE);
  exchange_.Notify(CDN_SELCHANGE);
}

void DialogSession::SelectionChanged() { exchange_.Notify(CDN_SELCHANGE); }

std::optional<Conclusion> DialogSession::Confirm(const std::string& folder,
                                                 const ConfirmedText& text) {
  return check_.Start(folder, text);
}

}  // namespace posix_dialog
