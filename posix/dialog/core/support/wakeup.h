// The one descriptor through which workers wake the dialog's loop: a worker
// that has news calls Signal(); the loop waits on descriptor() beside the
// terminal (or the toolkit) and drains it before taking the news.
#pragma once

#include <memory>

namespace posix_dialog {

class Wakeup {
 public:
  // A self-pipe; if the system has no descriptors left, Signal() does
  // nothing and descriptor() is -1 (the loop then still wakes for input).
  Wakeup();
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;

  // Makes descriptor() readable. Never blocks; safe from any thread and from
  // a signal handler.
  void Signal();

  // Empties the descriptor: called by the loop before it looks for news, so
  // that news signalled meanwhile wakes it again.
  void Drain();

  int descriptor() const { return read_fd_; }

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

// Workers hold the wake-up for as long as they run, which may be past the
// dialog's end (a read stuck on a dead mount): shared, never dangling.
using WakeupPtr = std::shared_ptr<Wakeup>;

// Signals `wakeup` when there is one.
inline void Notify(const WakeupPtr& wakeup) {
  if (wakeup != nullptr) wakeup->Signal();
}

}  // namespace posix_dialog
