// The one way the WAVE reader touches files, on either host: what a path
// names (ProbeFile), and a regular file open for reading (RegularFile). Only
// regular files are ever opened, so that a FIFO or device named like a WAVE
// file cannot hang the caller. Each host has its own implementation file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "files/status.h"

namespace common {

// What a path names, following links, from the file system's metadata alone.
struct FileFacts {
  enum Kind {
    kMissing,       // nothing there
    kBrokenLink,    // a link to nothing
    kFolder,        // a folder, or a link to one
    kRegular,       // a regular file, or a link to one
    kOther,         // a FIFO, device or socket: never opened
    kInaccessible,  // the system would not say: `status` says why
  };
  Kind kind = kMissing;
  std::uint64_t size = 0;    // for kRegular
  std::time_t modified = 0;  // for kFolder, kRegular and kOther
  Status status;             // why, for kInaccessible
};

// Asks the file system about `path`. Never opens it.
FileFacts ProbeFile(const std::string& path);

// Owns the open file; closes it when destroyed. Movable, not copyable.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Opens `path`, following links, for reading if it is a regular file.
  // Anything else is refused with Status::NotRegularFile(): what the
  // metadata shows is not a regular file is never opened, and one swapped
  // in after that look is opened without blocking and closed again.
  // Otherwise the failure is the system's. `*file` is left closed on failure.
  static Status Open(const std::string& path, RegularFile* file);

  bool is_open() const { return handle_ != kClosed; }

  // The size the file had when opened.
  std::uint64_t size() const { return size_; }

  // Reads up to `size` bytes from `offset` into `buffer`; returns how many
  // it read: fewer only at the end of the file or on a read error.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

 private:
  void Close();

  // A descriptor on POSIX, a HANDLE's bits on Windows.
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;
  std::uint64_t size_ = 0;
};

}  // namespace common
