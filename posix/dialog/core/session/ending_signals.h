// The signals that end an Open dialog, whichever front-end shows it: the
// dialog closes, everything it changed is put back, then the signal is
// raised again so that the process ends as the signal would have ended it.
#pragma once

#include <csignal>

#include "core/support/wakeup.h"

namespace posix_dialog {

inline constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Catches the ending signals for as long as it lives, recording the first
// and waking `wakeup`; one the caller ignores (nohup, a background job)
// stays ignored. Puts the dispositions back as they were when destroyed.
// One at a time in a process.
class EndingSignalWatch {
 public:
  explicit EndingSignalWatch(WakeupPtr wakeup);
  ~EndingSignalWatch();
  EndingSignalWatch(const EndingSignalWatch&) = delete;
  EndingSignalWatch& operator=(const EndingSignalWatch&) = delete;

  // The signal caught, or 0.
  int caught() const;

 private:
  WakeupPtr wakeup_;
  struct sigaction saved_[sizeof(kEndingSignals) / sizeof(kEndingSignals[0])] = {};
};

}  // namespace posix_dialog
