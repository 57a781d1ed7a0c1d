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
#else
#include "posix_api.h"
#endif
