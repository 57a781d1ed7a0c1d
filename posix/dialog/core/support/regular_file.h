// A regular file open for reading: the only kind of file the dialog ever
// opens, so that a FIFO or device named like a WAVE file cannot hang it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/support/status.h"

namespace posix_dialog {

// Owns the descriptor; closes it when destroyed. Movable, not copyable.
class RegularFile {
 public:
  RegularFile() = default;
  ~RegularFile();
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // Opens `path`, following links, for reading if it is a regular file.
  // Anything else is refused with Status::NotRegularFile(): a FIFO, device
  // or socket found by stat is never opened, and one swapped in after that
  // is opened without blocking and closed again. Otherwise the failure is
  // the errno of stat or open. `*file` is left closed on failure.
  static Status Open(const std::string& path, RegularFile* file);

  bool is_open() const { return fd_ >= 0; }

  // The size the file had when opened.
  std::uint64_t size() const { return size_; }

  // Reads up to `size` bytes from `offset` into `buffer`; returns how many
  // it read: fewer only at the end of the file or on a read error.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

 private:
  void Close();

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace posix_dialog
