// Set-up and restore of the terminal, and the signals that interrupt it.
#include "terminal/session/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <optional>
#include <string>

#include "core/session/ending_signals.h"
#include "core/support/words.h"
#include "i18n.h"
#include "terminal/keys/key_table.h"
#include "terminal/session/escape_sequences.h"
#include "terminal/session/key_codes.h"

namespace posix_dialog::terminal {
namespace {

// Input read and dropped: ReadKey reads on.
constexpr std::nullopt_t kNothing = std::nullopt;

// A UTF-8 character's bytes come together; its rest is at hand.
constexpr int kCharacterWaitMilliseconds = 10;
// A paste may come in chunks.
constexpr std::chrono::milliseconds kPasteWait{1000};
// Enough for the longest path written in any pasted form (percent escapes
// take three bytes a byte), so that a paste is cut only when too long anyway.
constexpr std::size_t kMaxPaste = 16384;

constexpr char kBracketedPasteOn[] = "\x1b[?2004h";
constexpr char kBracketedPasteOff[] = "\x1b[?2004l";
// Every mouse mode that terminals know (X10, button, motion, any, SGR).
constexpr char kMouseOff[] = "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l";

// The signals that end any dialog (the process ends as they would once the
// terminal is restored), then the two the terminal handles itself. Order
// matches saved_actions_.
constexpr auto kSignals = [] {
  std::array<int, std::size(kEndingSignals) + 2> all{};
  std::size_t i = 0;
  for (const int ending : kEndingSignals) all[i++] = ending;
  all[i++] = SIGTSTP;
  all[i++] = SIGWINCH;
  return all;
}();

// Handlers only record, and wake the loop through the session's pipe.
volatile std::sig_atomic_t g_terminating_signal = 0;
volatile std::sig_atomic_t g_stop_requested = 0;
volatile std::sig_atomic_t g_resized = 0;
// Lock-free, so that a handler may read it.
std::atomic<Wakeup*> g_signal_wakeup{nullptr};

// The open session, for the exit-time fallback.
TerminalSession* g_open_session = nullptr;

extern "C" void RecordSignal(int signal_number) {
  if (signal_number == SIGTSTP) {
    g_stop_requested = 1;
  } else if (signal_number == SIGWINCH) {
    g_resized = 1;
  } else {
    g_terminating_signal = signal_number;
  }
  Wakeup* wakeup = g_signal_wakeup.load();
  if (wakeup != nullptr) wakeup->Signal();
}

// Restores the terminal should the process exit with the dialog still open.
void RestoreAtExit() {
  if (g_open_session != nullptr) g_open_session->Close();
}

// An exception nobody catches (no memory, no thread to be had) ends the
// process without running exit handlers: the terminal is restored first.
std::terminate_handler g_previous_terminate = nullptr;
void RestoreThenTerminate() {
  RestoreAtExit();
  if (g_previous_terminate != nullptr) g_previous_terminate();
  std::abort();
}

// Waits, stopped, while this process is a background job of the terminal:
// a mode change from the background stops it until it is in the foreground,
// and changing the modes to what they are changes nothing.
void WaitForForeground(int fd) {
  struct termios modes {};
  if (tcgetattr(fd, &modes) == 0) tcsetattr(fd, TCSANOW, &modes);
}

// TERM as it may be shown on standard error: control bytes would act on the
// terminal.
std::string Printable(const char* text) {
  std::string shown;
  for (const char* c = text; *c != '\0'; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : *c;
  }
  return shown;
}

int OpenTerminalDescriptor() {
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // With standard streams closed, open() could hand out 0, 1 or 2; the result
  // line must never reach the terminal through them.
  if (fd <= STDERR_FILENO) {
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    fd = moved;
  }
  if (fd >= 0 && !isatty(fd)) {
    close(fd);
    fd = -1;
  }
  return fd;
}

}  // namespace

bool TerminalSession::Open() {
  Close();
  unavailable_reason_.clear();
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return Refuse(_("TERM is not set"));

  fd_ = OpenTerminalDescriptor();
  if (fd_ < 0) {
    const int error = errno;  // before the translation lookup can change it
    return Refuse(Fill(_("there is no terminal (/dev/tty: %s)"), {std::strerror(error)}));
  }
  // A background job must not hold the claim while it waits.
  WaitForForeground(fd_);
  // Before any mode changes: the dialog that holds the terminal keeps its
  // modes, and a refused one has nothing to restore.
  if (!claim_.Take(fd_)) {
    return Refuse(_("another wavepick dialog is using this terminal"));
  }
  stream_ = fdopen(fd_, "r+");
  if (stream_ == nullptr) {
    const int error = errno;
    return Refuse(Fill(_("there is no terminal (/dev/tty: %s)"), {std::strerror(error)}));
  }

  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  saved_locale_ = locale != nullptr ? locale : "C";
  std::setlocale(LC_CTYPE, "");
  locale_changed_ = true;

  g_terminating_signal = 0;
  g_stop_requested = 0;
  g_resized = 0;
  signal_wakeup_ = std::make_unique<Wakeup>();
  g_signal_wakeup = signal_wakeup_.get();
  // Ours go in first, so that ncurses installs none of its own.
  InstallSignalHandlers();

  screen_ = newterm(term, stream_, stream_);
  if (screen_ == nullptr) {
    return Refuse(Fill(_("the terminal type '%s' is unknown"), {Printable(term)}));
  }
  set_term(screen_);
  const char* addressing = tigetstr(const_cast<char*>("cup"));
  if (addressing == nullptr || addressing == reinterpret_cast<char*>(-1)) {
    return Refuse(Fill(_("the terminal type '%s' cannot move the cursor"), {Printable(term)}));
  }
  static bool exit_fallback_registered = false;
  if (!exit_fallback_registered) {
    exit_fallback_registered = std::atexit(RestoreAtExit) == 0;
    g_previous_terminate = std::set_terminate(RestoreThenTerminate);
  }
  g_open_session = this;

  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // The library decodes the sequences that come whole; an Esc whose rest is
  // not there yet is ours to wait for (EscapeReader), in Wait(), so that
  // the loop never blocks in the library.
  set_escdelay(0);
  timeout(0);  // keys are waited for in Wait(), beside everything else
  curs_set(1);
  SetBracketedPaste(true);
  SetMouse(true);
  // Alt-Up as the terminal description names it (xterm's kUP3), if at all.
  const char* alt_up = tigetstr(const_cast<char*>("kUP3"));
  if (alt_up != nullptr && alt_up != reinterpret_cast<char*>(-1))
    alt_up_code_ = key_defined(alt_up);
  return true;
}

bool TerminalSession::Refuse(std::string reason) {
  Close();
  unavailable_reason_ = std::move(reason);
  return false;
}

void TerminalSession::SetMouse(bool on) {
  if (screen_ == nullptr && on) return;
  if (on) {
    // The library does not know we switched reporting off behind its back
    // (after a stop): clearing its mask first makes it switch it on again.
    mousemask(0, nullptr);
    mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED,
              nullptr);
    mouse_ = true;
  } else if (mouse_ && stream_ != nullptr) {
    // After leaving the alternate screen, and in every form terminals use:
    // some (tmux) restore the modes saved on entering it.
    std::fputs(kMouseOff, stream_);
    std::fflush(stream_);
    mouse_ = false;
  }
}

void TerminalSession::SetBracketedPaste(bool on) {
  if (stream_ == nullptr || bracketed_paste_ == on) return;
  std::fputs(on ? kBracketedPasteOn : kBracketedPasteOff, stream_);
  std::fflush(stream_);
  bracketed_paste_ = on;
}

void TerminalSession::Close() {
  if (screen_ != nullptr) {
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  // After leaving the alternate screen: some terminals (tmux) restore the
  // modes they saved on entering it, which would turn these back on.
  SetBracketedPaste(false);
  SetMouse(false);
  if (g_open_session == this) g_open_session = nullptr;
  RestoreSignalHandlers();
  g_signal_wakeup = nullptr;
  signal_wakeup_.reset();
  if (stream_ != nullptr) {
    std::fclose(stream_);  // closes fd_ too
    stream_ = nullptr;
  } else if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = -1;
  if (locale_changed_) {
    std::setlocale(LC_CTYPE, saved_locale_.c_str());
    locale_changed_ = false;
  }
  claim_.Release();  // the terminal is as it was: another dialog may have it
}

void TerminalSession::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a signal ends the wait for a key
  static_assert(kSignals.size() == kHandledSignals, "one saved action per signal");
  for (int i = 0; i < kHandledSignals; ++i) {
    sigaction(kSignals[i], nullptr, &saved_actions_[i]);
    // A signal the caller chose to ignore stays ignored (nohup, background).
    if (saved_actions_[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
  handlers_installed_ = true;
}

void TerminalSession::RestoreSignalHandlers() {
  if (!handlers_installed_) return;
  for (int i = 0; i < kHandledSignals; ++i) {
    sigaction(kSignals[i], &saved_actions_[i], nullptr);
  }
  handlers_installed_ = false;
}

void TerminalSession::SuspendForStop() {
  g_stop_requested = 0;
  endwin();  // the shell gets its terminal back while we are stopped
  SetBracketedPaste(false);
  SetMouse(false);
  struct sigaction stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &stop_default, &ours);
  // Another dialog may run while this one is stopped; once continued in the
  // foreground, this one has the terminal again.
  claim_.Release();
  raise(SIGTSTP);  // returns once continued
  // Continued with `bg`, it would otherwise switch the mouse and paste modes
  // on under the shell before its first mode change stopped it.
  WaitForForeground(fd_);
  claim_.Take(fd_);
  sigaction(SIGTSTP, &ours, nullptr);
  g_resized = 1;  // the size may have changed while stopped
  SetBracketedPaste(true);
  SetMouse(true);
}

void TerminalSession::Wait(const std::vector<int>& others, int timeout_ms) {
  if (screen_ == nullptr) return;
  std::vector<pollfd> fds;
  fds.push_back({fd_, POLLIN, 0});
  fds.push_back({signal_wakeup_->descriptor(), POLLIN, 0});
  for (int fd : others) {
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  }
  // A signal recorded before the pipe was drained is seen here; one that
  // comes later writes to the pipe and ends the wait.
  signal_wakeup_->Drain();
  if (g_terminating_signal != 0 || g_stop_requested != 0 || g_resized != 0) return;
  if (const std::optional<EscapeReader::Clock::time_point> due = InputDeadline()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*due - EscapeReader::Clock::now());
    const int input_ms =
        static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
    timeout_ms = timeout_ms < 0 ? input_ms : std::min(timeout_ms, input_ms);
  }
  poll(fds.data(), fds.size(), timeout_ms);
}

Input TerminalSession::ReadKey(KeyEvent* event) {
  for (;;) {
    const std::optional<Input> input = ReadOne(event);
    if (input.has_value()) return *input;
  }
}

// One read from the library: nullopt for input that meant nothing (an
// unknown key, a dropped sequence), after which there may be more. Bytes
// are read as bytes (not as the locale's characters): the library drops
// bytes it cannot decode, and with them what it had read after them.
std::optional<Input> TerminalSession::ReadOne(KeyEvent* event) {
  if (screen_ == nullptr) return Input::kIdle;
  if (g_stop_requested) SuspendForStop();
  if (g_resized) {
    g_resized = 0;
    struct winsize size {};
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    clearok(curscr, TRUE);
    return Input::kResize;
  }
  if (g_terminating_signal != 0) return Input::kIdle;

  const int code = getch();
  const EscapeReader::Clock::time_point now = EscapeReader::Clock::now();
  event->text.clear();
  event->pasted = false;
  if (code == ERR) {
    // ERR is also a plain timeout; only the descriptor tells a hangup apart.
    struct pollfd terminal = {fd_, POLLIN, 0};
    const bool gone =
        poll(&terminal, 1, 0) == 1 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (gone) return Input::kGone;
    const std::optional<Input> overdue = TakeOverdue(now, event);
    return overdue.has_value() ? overdue : Input::kIdle;
  }
  if (paste_.has_value()) return AddToPaste(code, now, event);
  if (escape_.reading()) {
    if (code < KEY_MIN) return AddToEscapeSequence(code, now, event);
    // A key the library decoded right after an Esc: Alt with that key.
    // Alt-Backspace and Alt-Up (as rxvt sends it: Esc, then the plain key's
    // sequence) mean something; the rest nothing. After more than an Esc,
    // the key cuts a sequence off: that is dropped, the key stands.
    const bool alone = escape_.alone();
    escape_.Abandon();
    if (alone) {
      if (code == KEY_BACKSPACE)
        event->key = Key::kDeleteWord;
      else if (code == KEY_UP)
        event->key = Key::kParent;
      else
        return kNothing;
      return Input::kKey;
    }
  }
  if (code >= KEY_MIN) {
    if (code == KEY_RESIZE) return Input::kResize;
    if (code == KEY_MOUSE) return ReadMouse(event);
    if (alt_up_code_ > 0 && code == alt_up_code_) {
      event->key = Key::kParent;
      return Input::kKey;
    }
    event->key = MapFunctionKey(static_cast<wint_t>(code));
    if (event->key == Key::kText) return kNothing;
    return Input::kKey;
  }
  if (code == 0x1B) {
    // A lone Esc or a sequence the library does not know (or whose rest
    // has not come yet): read on as the rest arrives, in Wait() like any key.
    escape_.Start(now);
    return kNothing;
  }
  if (!MapCharacter(ReadCharacter(code), event)) return kNothing;
  return Input::kKey;
}

std::optional<EscapeReader::Clock::time_point> TerminalSession::InputDeadline() const {
  if (paste_.has_value()) return paste_deadline_;
  if (escape_.reading()) return escape_.deadline();
  return std::nullopt;
}

// A sequence or paste whose rest did not come in time: a lone Esc is the Esc
// key, a cut-off sequence is dropped, a cut-off paste is kept as it came.
std::optional<Input> TerminalSession::TakeOverdue(EscapeReader::Clock::time_point now,
                                                  KeyEvent* event) {
  const std::optional<EscapeReader::Clock::time_point> due = InputDeadline();
  if (!due.has_value() || now < *due) return std::nullopt;
  if (paste_.has_value()) return FinishPaste(event);
  Key key = Key::kText;
  if (!escape_.Expire(&key)) return std::nullopt;
  event->key = key;
  return Input::kKey;
}

// Whatever follows an Esc is read whole and either used or dropped, however
// long or malformed, so that none of it is ever typed.
std::optional<Input> TerminalSession::AddToEscapeSequence(int code,
                                                          EscapeReader::Clock::time_point now,
                                                          KeyEvent* event) {
  Key key = Key::kText;
  switch (escape_.Add(ReadCharacter(code), now, &key)) {
    case Sequence::kKey: event->key = key; return Input::kKey;
    case Sequence::kPasteStart:
      paste_.emplace(kMaxPaste);
      paste_deadline_ = now + kPasteWait;
      return kNothing;
    default: return kNothing;
  }
}

// A paste is text for the name field, however it was laid out: it ends at
// its end marker only (or when the rest never comes), and control
// characters are dropped, so a pasted line feed never confirms anything.
// Key codes the library made of pasted bytes are no keys: dropped too.
std::optional<Input> TerminalSession::AddToPaste(int code, EscapeReader::Clock::time_point now,
                                                 KeyEvent* event) {
  paste_deadline_ = now + kPasteWait;
  if (code >= KEY_MIN || !paste_->Add(static_cast<unsigned char>(code))) return kNothing;
  return FinishPaste(event);
}

std::optional<Input> TerminalSession::FinishPaste(KeyEvent* event) {
  // An overflowed paste is cut short, still longer than any name: the
  // field turns it down whole.
  event->text = paste_->Text();
  paste_.reset();
  if (event->text.empty()) return kNothing;
  event->key = Key::kText;
  event->pasted = true;
  return Input::kKey;
}

std::optional<Input> TerminalSession::ReadMouse(KeyEvent* event) {
  MEVENT mouse{};
  if (getmouse(&mouse) != OK) return kNothing;
  event->x = mouse.x;
  event->y = mouse.y;
  if (mouse.bstate & BUTTON1_DOUBLE_CLICKED) {
    event->key = Key::kMouseDoubleClick;
  } else if (mouse.bstate & BUTTON1_CLICKED) {
    event->key = Key::kMouseClick;
  } else if (mouse.bstate & BUTTON4_PRESSED) {
    event->key = Key::kWheelUp;
  } else if (mouse.bstate & BUTTON5_PRESSED) {
    event->key = Key::kWheelDown;
  } else {
    return kNothing;
  }
  return Input::kKey;
}

int TerminalSession::ReadWithin(int milliseconds) {
  timeout(milliseconds);
  const int code = getch();
  timeout(0);
  return code;
}

// A UTF-8 character's bytes come together: the rest is at hand. A byte
// that does not continue the character is left for the next read, and
// what came is taken as it is.
std::string TerminalSession::ReadCharacter(int lead) {
  std::string bytes(1, static_cast<char>(lead));
  const std::size_t length = Utf8Length(static_cast<unsigned char>(lead));
  while (bytes.size() < length) {
    const int code = ReadWithin(kCharacterWaitMilliseconds);
    if (code == ERR) break;
    if (code >= KEY_MIN || !IsContinuationByte(static_cast<unsigned char>(code))) {
      ungetch(code);
      break;
    }
    bytes += static_cast<char>(code);
  }
  return bytes;
}

int TerminalSession::height() const { return screen_ != nullptr ? std::max(1, LINES) : 1; }

int TerminalSession::width() const { return screen_ != nullptr ? std::max(1, COLS) : 1; }

int TerminalSession::caught_signal() const { return g_terminating_signal; }

void TellWhyNoDialog(const std::string& reason, bool window_tried) {
  const char* quiet = std::getenv("WAVEPICK_QUIET");
  if (quiet != nullptr && *quiet != '\0') return;
  const std::string why =
      window_tried ? Fill(_("%s, and no window could be shown"), {reason}) : reason;
  const std::string line = "wavepick: " + Fill(_("no dialog shown: %s"), {why}) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace posix_dialog::terminal
