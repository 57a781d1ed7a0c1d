// Integer, text and handle types of the Windows API, as the program spells them,
// for hosts that have no Windows headers.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef unsigned int UINT;
typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

// Handles are pointers to types only this layer defines, so that a window
// handle cannot be mixed up with a module handle.
struct DialogWindow;
struct ModuleInstance;
typedef DialogWindow* HWND;
typedef ModuleInstance* HINSTANCE;

// Calling conventions matter only on 32-bit Windows.
#define CALLBACK
#define WINAPI

// Toolkits (GLib) define these as macros of the same values.
#ifndef TRUE
constexpr BOOL TRUE = 1;
#endif
#ifndef FALSE
constexpr BOOL FALSE = 0;
#endif

constexpr int MAX_PATH = 260;
