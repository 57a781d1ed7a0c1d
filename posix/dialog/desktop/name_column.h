// Names in the chooser's list cut in the middle rather than at the end.
#pragma once

#include <gtk/gtk.h>

namespace posix_dialog::desktop {

// Takes, takes of takes and dated recordings differ at their ends: cut at
// the end, "rehearsal ... violin.wav" and "rehearsal ... cello.wav" would
// look the same. Changes every text cell in `chooser`'s lists that the
// toolkit cuts; a toolkit whose lists are built otherwise is left as it is.
void CutNamesInTheMiddle(GtkWidget* chooser);

}  // namespace posix_dialog::desktop
