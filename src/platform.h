// The one seam between the program and its host: the platform's own
// declarations on Windows, the POSIX layer's everywhere else.
#pragma once

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Needs the types <windows.h> declares.
#include <commdlg.h>

// What separates a file's name from its folder in the paths the dialog
// returns; the naming rule judges the text after the last one.
constexpr char kPathSeparator = '\\';
#else
#include "posix_api.h"

// On POSIX a backslash is an ordinary byte of a name.
constexpr char kPathSeparator = '/';
#endif
