// The preview of the selected file that the Open dialog shows below its own
// controls. The host decides: the platform's dialog grows by the request's
// template and is told here what its hook window hears; the POSIX dialogs
// have a preview of their own, so there this does nothing.
#pragma once

#include "platform.h"

// Shows the preview one message that the hook window `hook_window` received:
// the preview sets itself up on WM_INITDIALOG (where the window holds the
// request's template), follows the dialog's notifications and its own
// controls, and goes with WM_DESTROY, stopping what plays. Returns at once:
// files are read and sound is played off the dialog's thread. Never changes
// what the hook answers, and never throws.
void PassToPreview(HWND hook_window, UINT message, WPARAM wParam, LPARAM lParam);
