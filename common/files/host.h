// What each host answers in its own way: the words for an error code, and
// the local time. One implementation file per host.
#pragma once

#include <ctime>
#include <string>

namespace common {

// The system's words for an error code (errno on POSIX, GetLastError() on
// Windows), in the user's language where the system has them. Thread-safe.
std::string SystemErrorText(int error);

// `when` in the local time zone; false when it cannot be converted.
// Thread-safe.
bool LocalTimeOf(std::time_t when, std::tm* parts);

}  // namespace common
