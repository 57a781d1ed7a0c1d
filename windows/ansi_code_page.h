// The round-trip test behind the Windows code-page check, apart from any
// dialog so that it can be tested on its own, and the check of the name the
// Open dialog holds, for the preview as for the hook.
#pragma once

#include <windows.h>

// True when `text` converts to the ANSI code page character for character:
// no character replaced by the default one, none by a best-fit look-alike
// (Omega for the Greek capital omega), and no '?' anywhere (no Windows file
// name holds one, so it can only stand for a lost character).
bool FitsAnsiCodePage(const wchar_t* text);

// True when `ansi_path`, the ANSI path the Open dialog gives for the name in
// its File name box, names that file: it holds no '?', and the box's text
// and the dialog's folder, as Unicode, fit the code page exactly.
// `hook_window` is the dialog's hook window. Shows nothing.
bool DialogNameFitsCodePage(HWND hook_window, const char* ansi_path);
