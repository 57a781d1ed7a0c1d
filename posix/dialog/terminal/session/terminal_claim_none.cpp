// Where the terminal behind /dev/tty cannot be named, no claim is made:
// dialogs share the terminal as they would without one.
#include "terminal/session/terminal_claim.h"

namespace posix_dialog::terminal {

bool TerminalClaim::Take(int) { return true; }

void TerminalClaim::Release() { lock_fd_ = -1; }

}  // namespace posix_dialog::terminal
