// What the details view and the preview show of one file, and the reading
// of it: only regular files are ever opened.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace posix_dialog {

struct FileDetails {
  bool found = false;       // stat succeeded
  bool is_regular = false;  // a regular file (others are never opened)
  bool is_folder = false;   // a folder, or a link to one
  std::uint64_t size = 0;
  std::time_t modified = 0;
  std::string wave;             // DescribeWave() of a regular file, else empty
  std::string problem;          // why there is nothing more to show, or empty
  bool has_envelope = false;    // `envelope` was asked for: final, even when empty
  std::vector<float> envelope;  // peak per slice, 0..1
};

constexpr int kEnvelopeSlices = 128;

// What a preview says of a file whose details are still being read, and of
// a folder.
constexpr const char* kDetailsPending = "Reading...";
constexpr const char* kFolderDetails = "Folder";

// Reads `path`'s size and time and, for a regular file, its WAVE format and
// (with `with_envelope`) its peak envelope. A FIFO, device or socket is
// reported from stat alone: it is never opened. What fails is said in
// `problem` ("not a regular file", "broken link", "cannot read: ..."), and
// the result is final either way: it is not asked for again.
FileDetails LoadFileDetails(const std::string& path, bool with_envelope);

}  // namespace posix_dialog
