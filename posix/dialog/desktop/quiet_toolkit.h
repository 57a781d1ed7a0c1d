// Keeps the toolkit quiet and tidy: nothing on standard error, and no helper
// daemons started that would outlive the program.
#pragma once

namespace posix_dialog::desktop {

// Call before the toolkit starts. Sends the toolkit's log messages nowhere
// (standard error belongs to the caller). When no session bus is running,
// keeps the toolkit from starting one (and the accessibility bus, settings
// and file-system services that would come with it), and returns true.
bool QuietenToolkit();

// Call once the toolkit has started, with what QuietenToolkit returned.
// Without a session bus an animation of the toolkit's file chooser never
// ends, and the idle window would redraw sixty times a second: animations
// are switched off there.
void SettleToolkit(bool without_bus);

}  // namespace posix_dialog::desktop
