// A confirmed text's check on a worker.
#include "core/session/confirm_check.h"

#include <utility>

#include "i18n.h"

namespace posix_dialog {

// Interprets a confirmed text on a worker, then concludes it on the thread that calls Start() or
// Take(), so the hook never runs on the worker. Start() goes through Take() when the answer is
// quick. Otherwise a later Take() collects it.
std::string CheckingText() { return _("Checking..."); }

ConfirmCheck::ConfirmCheck(NameRules rules, RequestExchange* exchange, WakeupPtr wakeup)
    : rules_(std::move(rules)), exchange_(exchange), wakeup_(std::move(wakeup)) {}

std::optional<Conclusion> ConfirmCheck::Start(const std::string& folder,
                                              const ConfirmedText& text) {
  call_ = std::make_unique<BackgroundCall<Meaning>>(
      [folder, text, rules = rules_] {
        return InterpretConfirmedText(text, folder, rules, SystemLookup());
      },
      wakeup_);
  if (!call_->WaitFor(kQuickAnswer)) return std::nullopt;
  return Take();
}

std::optional<Conclusion> ConfirmCheck::Take() {
  if (call_ == nullptr || !call_->ready()) return std::nullopt;
  Meaning meaning = call_->take();
  call_.reset();
  const std::string asked = std::exchange(asked_, "");
  if (meaning.kind == Meaning::kAsk) {
    // A first kAsk for /a/x stores that path; if the next answer is kAsk for /a/x again, it
    // becomes kPick.
    if (meaning.path != asked) {
      asked_ = meaning.path;
    } else {
      meaning.kind = Meaning::kPick;
    }
  }
  return Conclude(meaning, exchange_);
}

}  // namespace posix_dialog
