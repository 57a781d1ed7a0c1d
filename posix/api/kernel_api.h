// Kernel functions of the Windows API that the program calls.
#pragma once

#include "base_types.h"

// Compares two NUL-ended texts with ASCII letters folded to one case; other
// bytes compare by value. Returns <0, 0 or >0 as strcmp does. Null counts as
// less than any text (two nulls are equal).
int WINAPI lstrcmpiA(LPCSTR first, LPCSTR second);

// The handle of the named module, or of the program itself for a null name.
// Here the program is the one module: any name gives null. The handle is
// only passed on (a request names the module that holds its template), never
// looked into.
HINSTANCE WINAPI GetModuleHandleA(LPCSTR module);
