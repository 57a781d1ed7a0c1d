// The watch is a hook of its own that calls the request's: the verdict it
// notes is the hook's, not the module's word for it.
#include "front_end/answer_watch.h"

#include <cstring>

#include "dialog_window.h"

namespace posix_dialog {
namespace {

LPOFNHOOKPROC watched_hook = nullptr;
bool have_accepted = false;
std::string accepted;

UINT_PTR CALLBACK WatchingHook(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const UINT_PTR answer =
      watched_hook != nullptr ? watched_hook(window, message, wparam, lparam) : 0;
  if (message != WM_NOTIFY || lparam == 0) return answer;
  const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lparam);
  if (notify->hdr.code != CDN_FILEOK || notify->lpOFN == nullptr) return answer;
  // The platform refuses only when the hook answers nonzero and has put
  // nonzero in the message-result slot.
  const bool refused = answer != 0 && window != nullptr && window->message_result != 0;
  const OPENFILENAMEA& request = *notify->lpOFN;
  have_accepted = !refused && request.lpstrFile != nullptr;
  accepted = have_accepted
                 ? std::string(request.lpstrFile, strnlen(request.lpstrFile, request.nMaxFile))
                 : "";
  return answer;
}

}  // namespace

AnswerWatch::AnswerWatch(OPENFILENAMEA* request)
    : request_(request), hook_(request->lpfnHook), flags_(request->Flags) {
  watched_hook = (flags_ & OFN_ENABLEHOOK) != 0 ? hook_ : nullptr;
  have_accepted = false;
  accepted.clear();
  request_->lpfnHook = WatchingHook;
  request_->Flags |= OFN_ENABLEHOOK;
}

AnswerWatch::~AnswerWatch() {
  request_->lpfnHook = hook_;
  request_->Flags = flags_;
  watched_hook = nullptr;
}

bool AnswerWatch::AnswerHolds() const {
  const OPENFILENAMEA& request = *request_;
  if (request.lpstrFile == nullptr || request.nMaxFile == 0) return false;
  const std::size_t length = strnlen(request.lpstrFile, request.nMaxFile);
  if (length == 0 || length == request.nMaxFile) return false;  // empty, or no NUL within
  const std::string path(request.lpstrFile, length);
  if (path.front() != '/') return false;
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return have_accepted && path == accepted;
}

}  // namespace posix_dialog
