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
// the key loop's thread. Returns false, `work` not run and the caller's
// signal mask as it was, when the system will start no thread (too many
// already, no memory): the caller then does the work itself or says why
// it cannot, and never aborts.
[[nodiscard]] bool StartDetached(std::function<void()> work);

// A call run on a detached thread; its result is taken once ready, and
// `wakeup` (if any) is signalled then. Dropping the object abandons the
// call: its result is thrown away when it comes. Where no thread can be
// started, the call is made at once, on the caller's thread: slower to
// answer, but nothing the user asked for is lost.
template <typename T>
class BackgroundCall {
 public:
  explicit BackgroundCall(std::function<T()> work, WakeupPtr wakeup = nullptr)
      : state_(std::make_shared<State>()) {
    auto job = std::make_shared<std::function<void()>>(
        [state = state_, work = std::move(work), wakeup = std::move(wakeup)] {
          T value = work();
          {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->value = std::move(value);
            state->done = true;
            state->finished.notify_all();
          }
          Notify(wakeup);
        });
    if (!StartDetached([job] { (*job)(); })) (*job)();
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
