// Case-insensitive comparison of 8-bit texts, as the platform's kernel does it
// for ASCII letters, and the program's module handle.
#include "kernel_api.h"

// What a module handle points to: nothing is looked up in it here.
struct ModuleInstance {};

namespace {

ModuleInstance program_module;

unsigned char FoldCase(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

int WINAPI lstrcmpiA(LPCSTR first, LPCSTR second) {
  if (first == nullptr || second == nullptr) {
    return (first == nullptr ? 0 : 1) - (second == nullptr ? 0 : 1);
  }
  const unsigned char* a = reinterpret_cast<const unsigned char*>(first);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(second);
  while (*a != 0 && FoldCase(*a) == FoldCase(*b)) {
    ++a;
    ++b;
  }
  return static_cast<int>(FoldCase(*a)) - static_cast<int>(FoldCase(*b));
}

HINSTANCE WINAPI GetModuleHandleA(LPCSTR module) {
  if (module != nullptr) return nullptr;
  return &program_module;
}
