// The round-trip test behind the Windows code-page check, apart from any
// dialog so that it can be tested on its own.
#pragma once

#include <windows.h>

// True when `text` converts to the ANSI code page character for character:
// no character replaced by the default one, none by a best-fit look-alike
// (Omega for the Greek capital omega), and no '?' anywhere (no Windows file
// name holds one, so it can only stand for a lost character).
bool FitsAnsiCodePage(const wchar_t* text);
