// GetOpenFileNameA on POSIX: a terminal dialog on /dev/tty, so that standard
// output carries only what the program writes.
#include <csignal>
#include <cstddef>

#include "dialog_api.h"
#include "terminal/open_dialog.h"
#include "terminal/session/terminal_session.h"

namespace {

bool KnownRecordSize(DWORD size) {
  // The full record, or the older one that ends before pvReserved.
  return size == sizeof(OPENFILENAMEA) || size == offsetof(OPENFILENAMEA, pvReserved);
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA request) {
  // On the platform, writing to a pipe whose reader has gone fails with an
  // error; here SIGPIPE would kill the process before it could write its
  // result. Programs count on the former, so writes after the dialog fail
  // quietly instead.
  std::signal(SIGPIPE, SIG_IGN);
  if (request == nullptr || !KnownRecordSize(request->lStructSize)) {
    return FALSE;
  }
  if (request->lpstrFile == nullptr || request->nMaxFile == 0) {
    return FALSE;
  }

  posix_dialog::terminal::TerminalSession session;
  if (!session.Open()) {
    return FALSE;
  }
  const posix_dialog::terminal::DialogEnd end =
      posix_dialog::terminal::RunOpenDialog(request, &session);
  const int signal_number = session.caught_signal();
  session.Close();
  // The terminal is back as it was: now let the signal do what it would have.
  if (signal_number != 0) std::raise(signal_number);

  return end == posix_dialog::terminal::DialogEnd::kAccepted ? TRUE : FALSE;
}
