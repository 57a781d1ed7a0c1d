// Finds and runs the desktop dialog module, so that the program links no
// toolkit: without the module or its libraries it simply is not offered,
// and a module that is damaged or of another build is never trusted.
#pragma once

#include <string>

#include "front_end/module_api.h"

namespace posix_dialog {

// Loads the module at `place` when its file is a whole shared object for
// this machine and it says it is of this build (WAVEPICK_DESKTOP_VERSION).
// Returns its entry, or null when it is not, or cannot be loaded.
DesktopRunFunction LoadDesktopModule(const std::string& place);

// Runs `run` for `request`. Returns its answer, with *caught_signal as the
// module set it; kDesktopUnavailable (and an empty lpstrFile) when it says
// accepted but lpstrFile does not hold the path the request's hook last
// accepted, or when it answers something unknown.
int RunDesktopModule(DesktopRunFunction run, OPENFILENAMEA* request, int* caught_signal);

// Loads wavepick-desktop.so (beside the program, else in ../lib/wavepick/
// from it, as installed) and runs its dialog. Returns kDesktopUnavailable,
// silently, when the module or its libraries cannot be loaded or no window
// can be shown; else its answer (see RunDesktopModule).
int RunDesktopDialog(OPENFILENAMEA* request, int* caught_signal);

}  // namespace posix_dialog
