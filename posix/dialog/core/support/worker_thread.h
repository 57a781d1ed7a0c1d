// Threads that do the dialog's waiting for it: nobody ever waits for them,
// so a call stuck in the kernel (an unreachable mount) never holds the
// keyboard or the program's end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "core/support/wakeup.h"

namespace posix_dialog {

// Runs `work` on a detached thread that takes no signals: those belong to
// the key loop's thread.
void StartDetached(std::function<void()> work);

// A call run on a detached thread; its result is taken once ready, and
// `wakeup` (if any) is signalled then. Dropping the object abandons the
// call: its result is thrown away when it comes.
template <typename T>
class BackgroundCall {
 public:
  explicit BackgroundCall(std::function<T()> work, WakeupPtr wakeup = nullptr)
      : state_(std::make_shared<State>()) {
    StartDetached([state = state_, work = std::move(work), wakeup = std::move(wakeup)] {
      T value = work();
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->value = std::move(value);
        state->done = true;
        state->finished.notify_all();
      }
      Notify(wakeup);
    });
  }

  bool ready() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done;
  }

  // Waits at most `limit` for the result: most calls answer at once, and
  // only a slow one is worth a word on screen. Returns ready().
  bool WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->finished.wait_for(lock, limit, [this] { return state_->done; });
  }

  // The result; only once ready().
  T take() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return std::move(state_->value);
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    T value{};
  };
  std::shared_ptr<State> state_;
};

}  // namespace posix_dialog
