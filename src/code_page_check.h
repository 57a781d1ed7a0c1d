// Whether a confirmed name reaches the caller as the file it names. The
// host decides: ANSI entry points can lose characters that the system's
// code page cannot hold, or swap them for look-alikes ("best fit").
#pragma once

#include "platform.h"

// Returns true when `ansi_path`, the path the dialog is about to return,
// names the file the user chose. When it does not, tells the user why (a
// message owned by the dialog that `hook_window` belongs to) and returns
// false, so that the hook refuses the name and the dialog stays open.
bool ConfirmedNameSurvivesCodePage(HWND hook_window, const char* ansi_path);
