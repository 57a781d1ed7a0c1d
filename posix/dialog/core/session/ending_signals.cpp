// Ending signals recorded by a handler that only notes them and wakes the loop.
#include "core/session/ending_signals.h"

#include <atomic>
#include <iterator>
#include <utility>

namespace posix_dialog {
namespace {

// Notes the first ending signal and wakes the loop, leaving the real work to code outside the
// handler. The handler can reach only globals, so the watch publishes its wakeup there. Its
// destructor undoes both.
volatile std::sig_atomic_t g_caught = 0;
std::atomic<Wakeup*> g_wakeup{nullptr};

extern "C" void RecordEndingSignal(int number) {
  if (g_caught == 0) g_caught = number;
  Wakeup* wakeup = g_wakeup.load();
  if (wakeup != nullptr) wakeup->Signal();  // a write(2): safe here
}

}  // namespace

EndingSignalWatch::EndingSignalWatch(WakeupPtr wakeup) : wakeup_(std::move(wakeup)) {
  g_caught = 0;
  // Set before any handler is installed, so a signal arriving at once finds the wakeup.
  g_wakeup = wakeup_.get();
  struct sigaction action = {};
  action.sa_handler = RecordEndingSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &saved_[i]);
    if (saved_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
  }
}

EndingSignalWatch::~EndingSignalWatch() {
  // Handlers go first, the pointer after them.
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &saved_[i], nullptr);
  }
  g_wakeup = nullptr;
}

int EndingSignalWatch::caught() const { return g_caught; }

}  // namespace posix_dialog
