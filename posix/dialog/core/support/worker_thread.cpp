// Detached worker threads with every signal blocked.
#include "core/support/worker_thread.h"

#include <signal.h>

#include <system_error>
#include <thread>

namespace posix_dialog {

bool StartDetached(std::function<void()> work) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);  // the new thread inherits the mask
  bool started = true;
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    started = false;  // no thread to be had: the caller decides what to do instead
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}

}  // namespace posix_dialog
