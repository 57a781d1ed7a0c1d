// Spinners in the chooser that rest while they do not show.
#pragma once

#include <gtk/gtk.h>

namespace posix_dialog::desktop {

// The chooser keeps spinners running that nobody sees (one per place in
// its sidebar, others in views not shown), and the toolkit animates a
// running spinner whether or not it is on screen: the idle window would
// redraw sixty times a second. Each spinner in `chooser`, and each added
// to it later, is paused while it is not mapped and runs again, if the
// toolkit still wants it to, once it shows.
void RestHiddenSpinners(GtkWidget* chooser);

}  // namespace posix_dialog::desktop
