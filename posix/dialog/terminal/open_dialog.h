// One run of the terminal Open dialog for a request record: reads the
// request, drives the model with keys, talks to the hook, fills the result.
#pragma once

#include "dialog_api.h"
#include "terminal/session/terminal_session.h"

namespace posix_dialog::terminal {

enum class DialogEnd { kAccepted, kCancelled, kFailed };

// Runs the dialog on an open session until the user confirms an accepted
// name (lpstrFile then holds its full path), cancels, a terminating signal
// arrives (reported as kCancelled; the caller re-raises it), or the terminal
// goes away (kFailed). A name that cannot be delivered
// (its path longer than nMaxFile allows) keeps the dialog open with a
// message, so that the user may choose another.
DialogEnd RunOpenDialog(OPENFILENAMEA* request, TerminalSession* session);

}  // namespace posix_dialog::terminal
