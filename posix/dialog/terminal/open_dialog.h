// One run of the terminal Open dialog for a request record: reads the
// request, drives the model with keys, talks to the hook, fills the result.
#pragma once

#include "dialog_api.h"
#include "terminal/session/terminal_session.h"

namespace posix_dialog::terminal {

enum class DialogEnd { kAccepted, kCancelled, kFailed };

struct DialogResult {
  DialogEnd end;
  DWORD error;  // a CDERR_ code for kFailed, else 0
};

// Runs the dialog on an open session until the user confirms an accepted
// name (lpstrFile then holds its full path), cancels, a terminating signal
// arrives (reported as kCancelled; the caller re-raises it), or the terminal
// goes away (kFailed: CDERR_DIALOGFAILURE). A name that cannot be delivered
// (its path longer than nMaxFile allows) keeps the dialog open with a
// message, so that the user may choose another.
DialogResult RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session);

}  // namespace posix_dialog::terminal
