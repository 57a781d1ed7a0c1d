// The desktop Open dialog, shaped like the platform's: places on the left,
// "Look in" above the list and its preview, "File name" and "Files of
// type" below with Open and Cancel, and a message line. It draws and takes
// input; the core's list, session and workers do the rest.
#pragma once

#include "dialog_api.h"

namespace posix_dialog::desktop {

// Shows the dialog for `request` until it is answered. Returns a
// DesktopAnswer (kDesktopAccepted with lpstrFile holding the path the hook
// accepted, or kDesktopCancelled); a signal that ended it is stored in
// *caught_signal (else 0). The toolkit must be up.
int RunOpenWindow(OPENFILENAMEA* request, int* caught_signal);

}  // namespace posix_dialog::desktop
