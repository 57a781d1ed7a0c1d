// The message-result slot of the POSIX layer's dialog window.
#include "dialog_window.h"

#include "window_api.h"

LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
  // A 0 result is ambiguous: a slot that holds 0 gives it too, so callers cannot tell a refused
  // call from that.
  if (window == nullptr || index != DWLP_MSGRESULT) return 0;
  const LONG_PTR previous = window->message_result;
  window->message_result = value;
  return previous;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index) {
  if (window == nullptr || index != DWLP_MSGRESULT) return 0;
  return window->message_result;
}
