// Keeps the toolkit quiet and tidy: nothing on standard error, and no helper
// daemons started that would outlive the program.
#pragma once

namespace posix_dialog::desktop {

// Call before the toolkit starts. Sends the toolkit's log messages nowhere
// (standard error belongs to the caller). When no session bus is running,
// keeps the toolkit from starting one (and the accessibility bus, settings
// and file-system services that would come with it); the variables set for
// that stay in the process's environment after the dialog.
void QuietenToolkit();

}  // namespace posix_dialog::desktop
