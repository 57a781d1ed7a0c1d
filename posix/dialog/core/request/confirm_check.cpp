// A confirmed name's check on a worker.
#include "core/request/confirm_check.h"

#include <utility>

#include "core/folders/folder_listing.h"
#include "core/names/starting_folder.h"

namespace posix_dialog {

// Checks a confirmed name on a worker and turns the answer into a conclusion. Start launches the
// call and waits briefly; a slower answer is collected by a later Take. Both ways end in Take,
// which needs the typed text kept by Start for the messages.
ConfirmRules RulesOf(const OPENFILENAMEA& request) {
  ConfirmRules rules;
  rules.default_extension = request.lpstrDefExt != nullptr ? request.lpstrDefExt : "";
  rules.must_exist = (request.Flags & OFN_FILEMUSTEXIST) != 0;
  rules.home = HomeFolder();
  return rules;
}

ConfirmCheck::ConfirmCheck(ConfirmRules rules, RequestExchange* exchange, WakeupPtr wakeup)
    : rules_(std::move(rules)), exchange_(exchange), wakeup_(std::move(wakeup)) {}

std::optional<Conclusion> ConfirmCheck::Start(const std::string& folder, const std::string& typed) {
  typed_ = typed;
  // The work captures copies instead of `this`, so it reads none of this object's members while
  // running.
  call_ = std::make_unique<BackgroundCall<Resolution>>(
      [folder, typed, rules = rules_] {
        return ResolveConfirmedName(folder, typed, rules, ProbePath);
      },
      wakeup_);
  if (!call_->WaitFor(kQuickAnswer)) return std::nullopt;
  return Take();
}

std::optional<Conclusion> ConfirmCheck::Take() {
  if (call_ == nullptr || !call_->ready()) return std::nullopt;
  const Resolution resolution = call_->take();
  // Cleared before Conclude, so running() is already false while the path is being offered.
  call_.reset();
  return Conclude(resolution, typed_, exchange_);
}

}  // namespace posix_dialog
