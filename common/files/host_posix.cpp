// What POSIX answers: the words of an errno, and the local time.
#include <string.h>

#include "files/host.h"
#include "i18n.h"

namespace common {
namespace {

// strerror_r is GNU's (returns the words) or POSIX's (fills the buffer)
// depending on the C library; only one of these is called. strerror itself
// may share one buffer between threads.
[[maybe_unused]] const char* Words(const char* result, const char* /*buffer*/) { return result; }
[[maybe_unused]] const char* Words(int result, const char* buffer) {
  return result == 0 ? buffer : nullptr;
}

}  // namespace

std::string SystemErrorText(int error) {
  char buffer[256] = "";
  const char* words = Words(strerror_r(error, buffer, sizeof buffer), buffer);
  if (words == nullptr || *words == '\0') return _("Unknown error") + (" " + std::to_string(error));
  return words;
}

bool LocalTimeOf(std::time_t when, std::tm* parts) { return localtime_r(&when, parts) != nullptr; }

}  // namespace common
