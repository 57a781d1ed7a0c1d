// The check of a confirmed name, as every front-end runs it: on a worker
// (it touches the file system, which may stall), with a quick answer used
// at once, concluded through the request's hook.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/names/name_resolution.h"
#include "core/request/confirmation.h"
#include "core/request/request_exchange.h"
#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"
#include "dialog_api.h"

namespace posix_dialog {

// An answer within this is used at once, with nothing on screen meanwhile.
constexpr std::chrono::milliseconds kQuickAnswer{150};
// What a dialog says while a check runs longer than that.
constexpr const char* kChecking = "Checking...";

// The rules the request sets for a confirmed name: its default extension
// and whether the file must exist; "~" stands for $HOME.
ConfirmRules RulesOf(const OPENFILENAMEA& request);

class ConfirmCheck {
 public:
  // Concludes through `exchange`; the worker signals `wakeup` when done.
  ConfirmCheck(ConfirmRules rules, RequestExchange* exchange, WakeupPtr wakeup);

  // Starts checking `typed` (as the user typed or picked it) in `folder`.
  // Returns the conclusion when the check answered within kQuickAnswer;
  // else nothing yet (the dialog then says "Checking..." and calls Take()
  // when woken). A check under way is replaced.
  std::optional<Conclusion> Start(const std::string& folder, const std::string& typed);

  // True from a Start() that did not conclude until Take() concludes.
  bool running() const { return call_ != nullptr; }

  // The conclusion once the worker has answered; nothing before.
  std::optional<Conclusion> Take();

 private:
  ConfirmRules rules_;
  RequestExchange* exchange_;
  WakeupPtr wakeup_;
  std::unique_ptr<BackgroundCall<Resolution>> call_;
  std::string typed_;
};

}  // namespace posix_dialog
