// Window messages and the dialog window's message-result slot.
#pragma once

#include "base_types.h"

constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_INITDIALOG = 0x0110;

// Index of the dialog's message-result slot: the value the dialog manager
// answers with when a dialog procedure (or hook) returns nonzero.
constexpr int DWLP_MSGRESULT = 0;

// Header that starts every WM_NOTIFY record.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// Stores `value` in the window's slot `index`. Returns the slot's previous
// value, or 0 for a null window or an unknown index.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value);

// Returns the value in the window's slot `index`, or 0 for a null window or an
// unknown index.
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
