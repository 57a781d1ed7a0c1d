// What Windows answers: the words of an error code from the system's
// message table, and the local time.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "files/host.h"
#include "i18n.h"

namespace common {

std::string SystemErrorText(int error) {
  char buffer[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, buffer, sizeof buffer, nullptr);
  // The table's texts end in a full stop and a line break; they follow a colon here.
  while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r' ||
                        buffer[length - 1] == '.' || buffer[length - 1] == ' ')) {
    --length;
  }
  if (length == 0) return _("Unknown error") + (" " + std::to_string(error));
  return std::string(buffer, length);
}

bool LocalTimeOf(std::time_t when, std::tm* parts) { return localtime_s(parts, &when) == 0; }

}  // namespace common
