// The outcome of a file system call in the shared core: success, or why not
// in the system's words.
#pragma once

#include <string>

namespace posix_dialog {

// Success, an errno, or a file that is not a regular one. Cheap to copy.
class Status {
 public:
  // Success.
  Status() = default;

  // The failure `error` names; success when `error` is 0.
  static Status FromErrno(int error);

  // A path that names a folder, FIFO, device or socket where a regular file
  // was wanted.
  static Status NotRegularFile();

  bool ok() const { return kind_ == Kind::kOk; }

  // The errno of a failure FromErrno made; 0 for success and for
  // NotRegularFile.
  int error() const { return error_; }

  // The system's words, first letter lower-cased so that they read on after
  // a colon ("permission denied", "not a regular file"); empty for success.
  std::string message() const;

 private:
  enum class Kind { kOk, kErrno, kNotRegularFile };

  Kind kind_ = Kind::kOk;
  int error_ = 0;
};

}  // namespace posix_dialog
