// The stand-in platform's dialog window.
#include "hook_window.h"

#include "window.h"

HookWindow::HookWindow() : handle_(new StandinWindow) {}
HookWindow::~HookWindow() { delete handle_; }
