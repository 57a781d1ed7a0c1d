// Detached worker threads with every signal blocked.
#include "core/support/worker_thread.h"

#include <signal.h>

#include <thread>

namespace posix_dialog {

void StartDetached(std::function<void()> work) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);  // the new thread inherits the mask
  try {
    std::thread(std::move(work)).detach();
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);  // the caller's signals, whatever happens
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace posix_dialog
