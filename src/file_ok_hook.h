// The Open dialog's hook: judges each name the user confirms.
#pragma once

#include "platform.h"

// Explorer-style hook procedure. On WM_NOTIFY with CDN_FILEOK it judges the
// confirmed path (lpOFN->lpstrFile, or pszFile when that holds no separator)
// with ShouldRefuseFile, and refuses too a name that the system's code page
// could not carry whole (ConfirmedNameSurvivesCodePage, which tells the user
// why); stores the verdict (1 refuse, 0 accept) in the hook window's
// message-result slot and returns it. Every other message gets 0. Every
// message, CDN_FILEOK included, is shown to the preview first
// (PassToPreview).
UINT_PTR CALLBACK FileOkHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
