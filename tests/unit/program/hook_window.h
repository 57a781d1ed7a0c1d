// A dialog window for calling the hook with: the host's own kind of window,
// so that the message-result slot is the real one.
#pragma once

#include "platform.h"

class HookWindow {
 public:
  HookWindow();
  ~HookWindow();
  HookWindow(const HookWindow&) = delete;
  HookWindow& operator=(const HookWindow&) = delete;

  HWND handle() const { return handle_; }

 private:
  HWND handle_;
};
