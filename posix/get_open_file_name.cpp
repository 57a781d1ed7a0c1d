// GetOpenFileNameA on POSIX: a terminal dialog on /dev/tty, so that standard
// output carries only what the program writes.
#include <csignal>
#include <cstddef>

#include "dialog_api.h"
#include "terminal/open_dialog.h"
#include "terminal/session/terminal_session.h"

namespace {

DWORD g_last_error = 0;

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
  g_last_error = 0;
  if (request == nullptr || !KnownRecordSize(request->lStructSize)) {
    g_last_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (request->lpstrFile == nullptr || request->nMaxFile == 0) {
    g_last_error = CDERR_INITIALIZATION;
    return FALSE;
  }

  posix_dialog::terminal::TerminalSession session;
  if (!session.Open()) {
    g_last_error = CDERR_INITIALIZATION;
    return FALSE;
  }
  const posix_dialog::terminal::DialogResult result =
      posix_dialog::terminal::RunOpenDialog(request, &session);
  const int signal_number = session.caught_signal();
  session.Close();
  // The terminal is back as it was: now let the signal do what it would have.
  if (signal_number != 0) std::raise(signal_number);

  g_last_error = result.error;
  return result.end == posix_dialog::terminal::DialogEnd::kAccepted ? TRUE : FALSE;
}

DWORD WINAPI CommDlgExtendedError() { return g_last_error; }
