// One Open dialog's run, the same for every front-end: the request read
// once, the conversation with the hook (its notifications in the
// platform's order), the starting folder, and the checks of what the person
// confirms. A front-end draws, takes input, and tells the session what
// happened; it never reads the request record or calls the hook itself.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/meaning/confirmed_text.h"
#include "core/names/file_types.h"
#include "core/session/conclusion.h"
#include "core/session/confirm_check.h"
#include "core/session/request_exchange.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"
#include "dialog_api.h"

namespace posix_dialog {

// What the request asks for, read from the record once.
struct DialogRequest {
  std::string title;            // the dialog's title; a default when the record has none
  std::string initial_dir;      // the starting folder's text, as given
  std::vector<FileType> types;  // never empty: "All files" when the record has none
  std::size_t type_index = 0;   // the type selected at the start
  NameRules rules;              // default extension, must the file exist, home
  std::string preset_name;      // the name the field starts with (lpstrFile as given)
};

// Reads `record`. Only the fields the dialog uses; lpstrFile up to its NUL
// or nMaxFile, whichever comes first.
DialogRequest ReadRequest(const OPENFILENAMEA& record);

class DialogSession {
 public:
  // `record` must outlive the session; workers signal `wakeup`.
  DialogSession(OPENFILENAMEA* record, WakeupPtr wakeup);

  const DialogRequest& request() const { return request_; }

  // Tells the hook the dialog is up (WM_INITDIALOG, then CDN_INITDONE) and
  // looks for the starting folder on a worker. Returns it when found within
  // a moment; else TakeStartingFolder() has it later.
  std::optional<std::string> Begin();
  // The starting folder once found, once; nothing before.
  std::optional<std::string> TakeStartingFolder();
  // Begin() has not found the starting folder yet.
  bool starting() const { return start_probe_ != nullptr; }
  // The caller's preset name (perhaps empty) the first time; nothing after.
  // It goes into the name field once the first folder is open, however long
  // the starting folder took, since opening a folder clears the field.
  std::optional<std::string> TakePresetName();

  // A folder is shown: CDN_FOLDERCHANGE, then CDN_SELCHANGE (the platform
  // sends both, selection or not). A file asked about is asked about again.
  void FolderShown();
  // The selection changed: CDN_SELCHANGE.
  void SelectionChanged();

  // Checks `text`, confirmed in `folder`: returns the conclusion when the
  // check answers at once; else the front-end says CheckingText(), keeps
  // Esc working, and takes the conclusion from TakeConclusion() when woken.
  // A kAsk conclusion is answered by confirming the same file again next.
  std::optional<Conclusion> Confirm(const std::string& folder, const ConfirmedText& text);
  std::optional<Conclusion> TakeConclusion() { return check_.Take(); }
  bool checking() const { return check_.running(); }

 private:
  DialogRequest request_;
  RequestExchange exchange_;
  WakeupPtr wakeup_;
  ConfirmCheck check_;
  std::unique_ptr<BackgroundCall<std::string>> start_probe_;
  bool preset_taken_ = false;
};

}  // namespace posix_dialog
