// Safe reading of one file's details.
#include "core/wave/file_details.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/support/regular_file.h"
#include "core/support/status.h"
#include "core/wave/wave_format.h"

namespace posix_dialog {

// Learns about a path in stages, stat, file type, opening, then parsing, and returns at the first
// that fails with the reason in `problem`. What earlier stages filled in stays: a file that cannot
// be opened still has its size and date.
FileDetails LoadFileDetails(const std::string& path, bool with_envelope) {
  FileDetails details;
  details.has_envelope = with_envelope;  // a failure below is the final answer too
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // Kept before lstat can overwrite errno.
    const int error = errno;
    struct stat link;
    // stat follows links: ENOENT where lstat still finds a link means the target is missing.
    if (error == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      details.problem = "broken link";
    } else {
      details.problem = "cannot read: " + Status::FromErrno(error).message();
    }
    return details;
  }
  details.found = true;
  details.size = static_cast<std::uint64_t>(info.st_size);
  details.modified = info.st_mtime;
  details.is_regular = S_ISREG(info.st_mode);
  details.is_folder = S_ISDIR(info.st_mode);
  if (!details.is_regular) {
    details.problem = Status::NotRegularFile().message();
    return details;
  }

  RegularFile file;
  const Status opened = RegularFile::Open(path, &file);
  if (!opened.ok()) {
    details.problem = "cannot read: " + opened.message();
    return details;
  }
  const ByteReader read = ReaderOf(file);
  // The size at opening, since the file may have changed after stat.
  const WaveFormat format = ReadWaveFormat(read, file.size());
  details.wave = DescribeWave(format);
  if (with_envelope) {
    details.envelope = PeakEnvelope(read, format, kEnvelopeSlices);
    details.has_envelope = true;
  }
  return details;
}

}  // namespace posix_dialog
