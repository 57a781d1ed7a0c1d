// The dialog's hold on the controlling terminal, from set-up to restore.
//
// Terminal modes and sequences relied on (all through ncursesw's terminfo):
//  - /dev/tty opened read-write, close-on-exec, at descriptor 3 or above, so
//    standard input, output and error are never touched;
//  - claimed for this dialog alone before any mode changes (a second dialog
//    on the same terminal is refused), and let go while stopped;
//  - cbreak with no echo: keys arrive one at a time, while Ctrl-C, Ctrl-Z
//    and Ctrl-\ still raise their signals;
//  - keypad on: arrow, paging and editing keys that come whole arrive as key
//    codes; an Esc with nothing after it is the Esc key after 150 ms, as a
//    slow link may bring an arrow's rest that much later;
//  - the terminal's alternate screen (smcup/rmcup) when it has one, so the
//    screen before the dialog comes back after it;
//  - cursor addressing (cup) is required: a terminal without it is refused;
//  - mouse reporting (the library's mousemask: clicks, double-clicks, the
//    wheel) while the dialog runs, switched off in every form on the way out;
//  - bracketed paste (CSI ? 2004 h, off with l) while the dialog runs, so a
//    paste arrives between CSI 200 ~ and CSI 201 ~ as text, never as keys,
//    and only CSI 201 ~ ends it;
//  - input read as bytes, whatever the locale: every byte of a name typed or
//    pasted reaches the field, valid UTF-8 or not;
//  - sequences the library does not decode, or whose rest comes late, are
//    read whole after their Esc (CSI, SS3, OSC/DCS strings, Alt as an Esc
//    prefix), however long and however far apart their bytes, and used or
//    dropped: only an Esc with nothing after it cancels.
#pragma once

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/support/wakeup.h"
#include "terminal/keys/keys.h"
#include "terminal/session/escape_sequences.h"
#include "terminal/session/terminal_claim.h"

struct screen;

namespace posix_dialog::terminal {

enum class Input {
  kKey,     // *event holds a key
  kResize,  // the terminal changed size: redraw
  kIdle,    // no key waiting, or a signal arrived
  kGone,    // the terminal hung up or failed: no key will ever come
};

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() { Close(); }

  // Takes the controlling terminal and starts full-screen mode. Returns false,
  // with nothing changed, when there is no usable terminal (no /dev/tty,
  // TERM unset, unknown or without cursor addressing, or another dialog of
  // ours on it); unavailable_reason() then says which.
  bool Open();

  // Why the last Open() failed, in a person's words ("TERM is not set"), or
  // empty.
  const std::string& unavailable_reason() const { return unavailable_reason_; }

  // Restores the terminal, the signal dispositions and the locale as they were
  // before Open(). Safe to call more than once.
  void Close();

  // Sleeps until a key may be waiting, a signal arrives, one of `others`
  // (descriptors; -1 entries are skipped) is readable, `timeout_ms` passes
  // (-1: no limit), or the wait for the rest of a sequence or paste ends
  // (ReadKey() then says what came). Returns at once when a signal is
  // pending.
  void Wait(const std::vector<int>& others, int timeout_ms);

  // Takes one key that is waiting, never waiting for one (only, briefly, for
  // the rest of a UTF-8 character; the rest of a sequence or paste is
  // waited for in Wait()). Handles stop (Ctrl-Z) and resize signals,
  // and tells when the terminal has gone (a hangup that sent no SIGHUP, as
  // with nohup, must not leave the dialog spinning on end-of-file). Call it
  // until it answers kIdle: input the library has buffered is not seen by
  // Wait().
  Input ReadKey(KeyEvent* event);

  // The terminal's size as of the last resize: at least 1 each once open.
  int height() const;
  int width() const;

  // A terminating signal caught since Open(), or 0.
  int caught_signal() const;

 private:
  void InstallSignalHandlers();
  void RestoreSignalHandlers();
  void SuspendForStop();
  void SetBracketedPaste(bool on);
  void SetMouse(bool on);
  std::optional<Input> ReadOne(KeyEvent* event);
  std::optional<Input> ReadMouse(KeyEvent* event);
  int ReadWithin(int milliseconds);
  std::string ReadCharacter(int lead);
  std::optional<EscapeReader::Clock::time_point> InputDeadline() const;
  std::optional<Input> TakeOverdue(EscapeReader::Clock::time_point now, KeyEvent* event);
  std::optional<Input> AddToEscapeSequence(int code, EscapeReader::Clock::time_point now,
                                           KeyEvent* event);
  std::optional<Input> AddToPaste(int code, EscapeReader::Clock::time_point now, KeyEvent* event);
  std::optional<Input> FinishPaste(KeyEvent* event);

  bool Refuse(std::string reason);

  std::string unavailable_reason_;
  int fd_ = -1;
  TerminalClaim claim_;
  std::unique_ptr<Wakeup> signal_wakeup_;  // signalled by the handlers, so that Wait() wakes
  std::FILE* stream_ = nullptr;
  screen* screen_ = nullptr;
  std::string saved_locale_;
  bool locale_changed_ = false;
  bool handlers_installed_ = false;
  bool bracketed_paste_ = false;
  bool mouse_ = false;
  int alt_up_code_ = 0;                  // the key code the library gives Alt-Up, if any
  EscapeReader escape_;                  // what follows an Esc, while its rest may still come
  std::optional<PasteCollector> paste_;  // a paste begun, until its end marker
  EscapeReader::Clock::time_point paste_deadline_;  // when a paste's rest is given up on
  static constexpr int kHandledSignals = 6;
  struct sigaction saved_actions_[kHandledSignals];
};

// Says on standard error, in one line, why no dialog was shown: `reason`
// (a session's unavailable_reason()), and that no window could be shown
// either when one was tried. Says nothing when WAVEPICK_QUIET is set and
// not empty; the result line on standard output is the same either way.
void TellWhyNoDialog(const std::string& reason, bool window_tried);

}  // namespace posix_dialog::terminal
