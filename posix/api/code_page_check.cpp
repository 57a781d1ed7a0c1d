// On POSIX, names are bytes handed on unchanged: nothing can be lost.
#include "code_page_check.h"

bool ConfirmedNameSurvivesCodePage(HWND /*hook_window*/, const char* /*ansi_path*/) { return true; }
