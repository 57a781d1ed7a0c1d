// Finds and runs the desktop dialog module, so that the program links no
// toolkit: without the module or its libraries it simply is not offered.
#pragma once

#include "front_end/module_api.h"

namespace posix_dialog {

// Loads wavepick-desktop.so (beside the program, else in
// ../lib/wavepick/ from it, as installed) and runs its dialog. Returns kDesktopUnavailable,
// silently, when the module or its libraries cannot be loaded or no window can be shown; else its
// answer, with *caught_signal as the module set it.
int RunDesktopDialog(OPENFILENAMEA* request, int* caught_signal);

}  // namespace posix_dialog
