// Files on POSIX: stat and pread, with calls a signal interrupts retried.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/regular_file.h"

namespace common {

FileFacts ProbeFile(const std::string& path) {
  FileFacts facts;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    struct stat link;
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      facts.kind = FileFacts::kBrokenLink;
    } else if (error == ENOENT || error == ENOTDIR) {
      facts.kind = FileFacts::kMissing;
    } else {
      facts.kind = FileFacts::kInaccessible;
      facts.status = Status::FromError(error);
    }
    return facts;
  }
  facts.modified = info.st_mtime;
  if (S_ISDIR(info.st_mode)) {
    facts.kind = FileFacts::kFolder;
  } else if (S_ISREG(info.st_mode)) {
    facts.kind = FileFacts::kRegular;
    facts.size = static_cast<std::uint64_t>(info.st_size);
  } else {
    facts.kind = FileFacts::kOther;
  }
  return facts;
}

Status RegularFile::Open(const std::string& path, RegularFile* file) {
  file->Close();
  // stat first: opening a device can have effects of its own (a tape
  // rewinds), so what is not a regular file is never opened at all.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return Status::FromError(errno);
  if (!S_ISREG(info.st_mode)) return Status::NotRegularFile();
  // Non-blocking, so that a FIFO swapped in since the stat cannot hang the
  // open; no controlling terminal from a swapped-in tty either. The fstat
  // then says what was really opened.
  int fd;
  do {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Status::FromError(errno);
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    return Status::FromError(error);
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return Status::NotRegularFile();
  }
  file->handle_ = fd;
  file->size_ = static_cast<std::uint64_t>(info.st_size);
  return Status();
}

std::size_t RegularFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  const int fd = static_cast<int>(handle_);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, static_cast<char*>(buffer) + done, size - done,
                            static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void RegularFile::Close() {
  if (handle_ != kClosed) close(static_cast<int>(handle_));
  handle_ = kClosed;
  size_ = 0;
}

}  // namespace common
