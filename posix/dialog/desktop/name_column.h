// Names in the chooser's list as the rest of the dialog shows them: escaped
// where they cannot be shown as they are, and cut in the middle.
#pragma once

#include <gtk/gtk.h>

namespace posix_dialog::desktop {

// Two different names never look the same: control and format characters
// and invalid bytes show as \xNN (see ShowableMarkup), and since takes and
// dated recordings differ at their ends ("rehearsal ... violin.wav",
// "rehearsal ... cello.wav"), a long name keeps its end. Applies to the
// text cells of `chooser`'s lists that the toolkit cuts at the end; a
// toolkit whose lists are built otherwise is left as it is.
void ShowNamesApart(GtkWidget* chooser);

}  // namespace posix_dialog::desktop
