// The POSIX layer's dialog window.
#include "hook_window.h"

#include "dialog_window.h"

HookWindow::HookWindow() : handle_(new DialogWindow) {}
HookWindow::~HookWindow() { delete handle_; }
