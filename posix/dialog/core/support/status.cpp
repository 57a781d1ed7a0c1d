// The words of a Status.
#include "core/support/status.h"

#include <string.h>

#include "core/support/ascii.h"

namespace posix_dialog {
namespace {

// strerror_r is GNU's (returns the words) or POSIX's (fills the buffer)
// depending on the C library; only one of these is called. strerror itself
// may share one buffer between the worker threads.
[[maybe_unused]] const char* Words(const char* result, const char* /*buffer*/) { return result; }
[[maybe_unused]] const char* Words(int result, const char* buffer) {
  return result == 0 ? buffer : "unknown error";
}

}  // namespace

Status Status::FromErrno(int error) {
  Status status;
  if (error != 0) {
    status.kind_ = Kind::kErrno;
    status.error_ = error;
  }
  return status;
}

Status Status::NotRegularFile() {
  Status status;
  status.kind_ = Kind::kNotRegularFile;
  return status;
}

std::string Status::message() const {
  switch (kind_) {
    case Kind::kOk: return "";
    case Kind::kNotRegularFile: return "not a regular file";
    case Kind::kErrno: break;
  }
  char buffer[256] = "";
  std::string text = Words(strerror_r(error_, buffer, sizeof buffer), buffer);
  if (!text.empty()) text[0] = static_cast<char>(AsciiLower(text[0]));
  return text;
}

}  // namespace posix_dialog
