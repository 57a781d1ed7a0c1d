// The one entry point of the desktop dialog module (wavepick-desktop.so),
// which the program loads at run time so that it links no toolkit itself.
#pragma once

#include "dialog_api.h"

// What the module's entry answers.
enum DesktopAnswer {
  kDesktopUnavailable = 0,  // no window could be shown (no display, no toolkit)
  kDesktopAccepted = 1,     // lpstrFile holds the accepted path
  kDesktopCancelled = 2,    // cancelled, closed, or ended by a signal
};

// Shows the Open dialog for `request` in a window and returns one of
// DesktopAnswer. A terminating signal (SIGINT, SIGTERM, SIGHUP) closes the
// window; it is then stored in *caught_signal (else 0) for the caller to
// raise once everything is restored.
using DesktopRunFunction = int (*)(OPENFILENAMEA* request, int* caught_signal);

#define WAVEPICK_DESKTOP_ENTRY "wavepick_desktop_run"
// A NUL-ended text the module exports that must equal the program's
// WAVEPICK_DESKTOP_VERSION (the release and this interface's revision, set
// by the build): a module of another build is not run.
#define WAVEPICK_DESKTOP_VERSION_SYMBOL "wavepick_desktop_version"
#define WAVEPICK_DESKTOP_MODULE "wavepick-desktop.so"
