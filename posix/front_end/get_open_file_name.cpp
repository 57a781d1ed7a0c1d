// GetOpenFileNameA on POSIX: an Open dialog of our own, on the terminal
// (/dev/tty, so that standard output carries only what the program writes)
// or in a desktop window, as WAVEPICK_DIALOG and the session allow.
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "dialog_api.h"
#include "front_end/desktop_module.h"
#include "front_end/front_end_choice.h"
#include "front_end/translations.h"
#include "terminal/open_dialog.h"
#include "terminal/session/terminal_session.h"

namespace {

bool KnownRecordSize(DWORD size) {
  // The full record, or the older one that ends before pvReserved.
  return size == sizeof(OPENFILENAMEA) || size == offsetof(OPENFILENAMEA, pvReserved);
}

enum class Outcome { kUnavailable, kAccepted, kClosed };

Outcome RunTerminal(LPOPENFILENAMEA request, std::string* why_not) {
  posix_dialog::terminal::TerminalSession session;
  if (!session.Open()) {
    *why_not = session.unavailable_reason();
    return Outcome::kUnavailable;
  }
  const posix_dialog::terminal::DialogEnd end =
      posix_dialog::terminal::RunOpenDialog(request, &session);
  const int signal_number = session.caught_signal();
  session.Close();
  // The terminal is back as it was: now let the signal do what it would have.
  if (signal_number != 0) std::raise(signal_number);
  return end == posix_dialog::terminal::DialogEnd::kAccepted ? Outcome::kAccepted
                                                             : Outcome::kClosed;
}

Outcome RunDesktop(LPOPENFILENAMEA request) {
  int signal_number = 0;
  const int answer = posix_dialog::RunDesktopDialog(request, &signal_number);
  // The window is gone and the signal's disposition is back as it was.
  if (signal_number != 0) std::raise(signal_number);
  if (answer == kDesktopUnavailable) return Outcome::kUnavailable;
  return answer == kDesktopAccepted ? Outcome::kAccepted : Outcome::kClosed;
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA request) {
  // On the platform, writing to a pipe whose reader has gone fails with an
  // error; here SIGPIPE would kill the process before it could write its
  // result. Programs count on the former, so writes after the dialog fail
  // quietly instead.
  std::signal(SIGPIPE, SIG_IGN);
  if (request == nullptr || !KnownRecordSize(request->lStructSize)) return FALSE;
  if (request->lpstrFile == nullptr || request->nMaxFile == 0) return FALSE;
  const posix_dialog::DialogLocale locale;  // the user's language while a dialog runs
  // A child template (OFN_ENABLETEMPLATE with hInstance and lpTemplateName)
  // is the platform dialog's way to add a preview; ours have their own, and
  // are resizable anyway (OFN_ENABLESIZING): both are accepted and ignored.

  std::string why_not;  // the terminal's, should no dialog be shown
  bool window_tried = false;
  for (const posix_dialog::FrontEnd front_end :
       posix_dialog::FrontEndsToTry(std::getenv("WAVEPICK_DIALOG"), posix_dialog::DisplayNamed())) {
    window_tried |= front_end == posix_dialog::FrontEnd::kDesktop;
    const Outcome outcome = front_end == posix_dialog::FrontEnd::kTerminal
                                ? RunTerminal(request, &why_not)
                                : RunDesktop(request);
    if (outcome != Outcome::kUnavailable) return outcome == Outcome::kAccepted ? TRUE : FALSE;
  }
  posix_dialog::terminal::TellWhyNoDialog(why_not, window_tried);
  return FALSE;
}
