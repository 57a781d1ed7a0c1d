// A real, hidden dialog window: only dialogs have the message-result slot.
#include "hook_window.h"

namespace {

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// An empty dialog template: no menu, default class, no title, no controls.
struct alignas(4) EmptyDialog {
  DLGTEMPLATE header;
  WORD menu;
  WORD window_class;
  WORD title;
};

}  // namespace

HookWindow::HookWindow() {
  EmptyDialog dialog{};
  dialog.header.style = WS_POPUP;
  handle_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &dialog.header, nullptr,
                                       IgnoreMessages, 0);
}

HookWindow::~HookWindow() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}
