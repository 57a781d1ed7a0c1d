// Which Open dialog answers GetOpenFileNameA, and in what order the others
// are tried when it cannot be shown.
#pragma once

#include <vector>

namespace posix_dialog {

enum class FrontEnd { kTerminal, kDesktop };

// The front-ends to try, in order, for WAVEPICK_DIALOG's value (`choice`,
// null when unset) and whether a display is named (WAYLAND_DISPLAY or
// DISPLAY set):
//  - "terminal": the terminal only;
//  - "desktop": the window, then the terminal;
//  - "auto", unset or anything else: the terminal, then the window when a
//    display is named (as ssh asks its askpass program only without one).
std::vector<FrontEnd> FrontEndsToTry(const char* choice, bool display_named);

// True when WAYLAND_DISPLAY or DISPLAY is set and not empty.
bool DisplayNamed();

}  // namespace posix_dialog
