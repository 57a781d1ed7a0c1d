// The outcome of a file system call: success, or why not in the system's
// own words. The same on both hosts; only the words come from each.
#pragma once

#include <string>

namespace common {

// Success, a system error code, or a file that is not a regular one. Cheap
// to copy, and safe to make on any thread: the words are looked up only
// when asked for.
class Status {
 public:
  // Success.
  Status() = default;

  // The failure `error` names (errno on POSIX, GetLastError() on Windows);
  // success when `error` is 0.
  static Status FromError(int error);

  // A path that names a folder, FIFO, device or socket where a regular file
  // was wanted.
  static Status NotRegularFile();

  bool ok() const { return kind_ == Kind::kOk; }
  bool not_regular_file() const { return kind_ == Kind::kNotRegularFile; }

  // The error code of a failure FromError made; 0 for success and for
  // NotRegularFile.
  int error() const { return error_; }

  // The system's words, as it spells them ("Permission denied", "Not a
  // regular file"), to follow a colon in a message; empty for success.
  std::string message() const;

 private:
  enum class Kind { kOk, kError, kNotRegularFile };

  Kind kind_ = Kind::kOk;
  int error_ = 0;
};

}  // namespace common
