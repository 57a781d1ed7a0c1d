// The module's entry: the toolkit quietened and started, then our Open
// window; and the version text the program checks before running it.
#include <gtk/gtk.h>

#include "desktop/open_window.h"
#include "desktop/quiet_toolkit.h"
#include "desktop/window_words.h"
#include "front_end/module_api.h"

extern "C" __attribute__((visibility("default"))) const char wavepick_desktop_version[] =
    WAVEPICK_DESKTOP_VERSION;

extern "C" __attribute__((visibility("default"))) int wavepick_desktop_run(OPENFILENAMEA* request,
                                                                           int* caught_signal) {
  *caught_signal = 0;
  posix_dialog::desktop::QuietenToolkit();
  if (!gtk_init_check(nullptr, nullptr)) return kDesktopUnavailable;
  posix_dialog::desktop::SpeakUtf8();
  return posix_dialog::desktop::RunOpenWindow(request, caught_signal);
}
