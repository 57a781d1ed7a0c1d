// Safe reading of one file's details.
#include "core/wave/file_details.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/wave/wave_format.h"

namespace posix_dialog {
namespace {

// Opens `path` for reading only if it is a regular file. Non-blocking, so
// that a FIFO swapped in after the check cannot hang the open; the fstat
// then confirms what was opened.
int OpenRegularFile(const std::string& path, struct stat* info) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
    close(fd);
    errno = EINVAL;  // swapped for something else since the stat
    return -1;
  }
  return fd;
}

// "Permission denied" reads as "cannot read: permission denied".
std::string LowerFirst(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

}  // namespace

FileDetails LoadFileDetails(const std::string& path, bool with_envelope) {
  FileDetails details;
  details.has_envelope = with_envelope;  // a failure below is the final answer too
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    struct stat link;
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      details.problem = "broken link";
    } else {
      details.problem = "cannot read: " + LowerFirst(std::strerror(error));
    }
    return details;
  }
  details.found = true;
  details.size = static_cast<std::uint64_t>(info.st_size);
  details.modified = info.st_mtime;
  details.is_regular = S_ISREG(info.st_mode);
  if (!details.is_regular) {
    details.problem = "not a regular file";
    return details;
  }

  const int fd = OpenRegularFile(path, &info);
  if (fd < 0) {
    details.problem = "cannot read: " + LowerFirst(std::strerror(errno));
    return details;
  }
  const std::uint64_t file_size = static_cast<std::uint64_t>(info.st_size);
  const ByteReader read = [fd](std::uint64_t offset, void* buffer,
                               std::size_t size) -> std::size_t {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = pread(fd, static_cast<char*>(buffer) + done, size - done,
                              static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  };
  const WaveFormat format = ReadWaveFormat(read, file_size);
  details.wave = DescribeWave(format);
  if (with_envelope) {
    details.envelope = PeakEnvelope(read, format, kEnvelopeSlices);
    details.has_envelope = true;
  }
  close(fd);
  return details;
}

}  // namespace posix_dialog
