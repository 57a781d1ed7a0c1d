// Refuses shortcut files and names without an extension.
#include "should_refuse_file.h"

#include <cstring>

#include "platform.h"

bool ShouldRefuseFile(const char* path, const char* fallbackName) {
  // Bytes are compared one at a time on purpose: in a double-byte code page a
  // trail byte 0x5C counts as a backslash, as it does for the platform's own
  // path parsing in the ANSI entry points.
  const char* tail = path != nullptr ? std::strrchr(path, kPathSeparator) : nullptr;
  if (tail == nullptr) {
    if (fallbackName == nullptr) return true;
    tail = fallbackName;
  }
  const char* extension = std::strrchr(tail, '.');
  if (extension == nullptr) return true;
  return lstrcmpiA(extension, ".lnk") == 0;
}
