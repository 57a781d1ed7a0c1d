// The check of a confirmed text, as every front-end runs it: on a worker
// (it touches the file system, which may stall), with a quick answer used
// at once, concluded through the request's hook.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/meaning/confirmed_text.h"
#include "core/session/conclusion.h"
#include "core/session/request_exchange.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

// An answer within this is used at once, with nothing on screen meanwhile.
constexpr std::chrono::milliseconds kQuickAnswer{150};

// What a dialog says while a check runs longer than that.
std::string CheckingText();

class ConfirmCheck {
 public:
  // Concludes through `exchange`; the worker signals `wakeup` when done.
  ConfirmCheck(NameRules rules, RequestExchange* exchange, WakeupPtr wakeup);

  // Starts checking `text`, confirmed in `folder`. Returns the conclusion
  // when the check answered within kQuickAnswer; else nothing yet (the
  // dialog then says CheckingText() and calls Take() when woken). A check
  // under way is replaced.
  std::optional<Conclusion> Start(const std::string& folder, const ConfirmedText& text);

  // True from a Start() that did not conclude until Take() concludes.
  bool running() const { return call_ != nullptr; }

  // The conclusion once the worker has answered; nothing before. A file
  // asked about (kAsk) is taken when the next text confirmed means that
  // same file again: that is the person's answer.
  std::optional<Conclusion> Take();

  // Forgets a question asked (another folder is shown): the file is asked
  // about again.
  void ForgetQuestion() { asked_.clear(); }

 private:
  NameRules rules_;
  RequestExchange* exchange_;
  WakeupPtr wakeup_;
  std::unique_ptr<BackgroundCall<Meaning>> call_;
  std::string asked_;  // the file the last conclusion asked about
};

}  // namespace posix_dialog
