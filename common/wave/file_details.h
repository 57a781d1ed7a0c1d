// What the list and the preview show of one file, as data (each front-end
// words it), and the reading of it: only regular files are ever opened.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "files/regular_file.h"
#include "files/status.h"
#include "wave/wave_format.h"

namespace common {

struct FileDetails {
  FileFacts::Kind kind = FileFacts::kMissing;  // what the path names
  std::uint64_t size = 0;                      // of a regular file
  std::time_t modified = 0;                    // 0 when unknown
  // Why the file could not be looked into (a regular file that would not
  // open, or a path the system would not say anything about); ok otherwise.
  Status problem;
  WaveFormat format;          // a regular file's, once read; not valid: not WAVE
  bool has_envelope = false;  // `envelope` was asked for: final, even when empty
  Envelope envelope;

  bool is_regular() const { return kind == FileFacts::kRegular; }
  bool is_folder() const { return kind == FileFacts::kFolder; }
  // The file's WAVE format could be read: format.valid says whether it is one.
  bool read() const { return is_regular() && problem.ok(); }
};

// The envelope's resolution across the sound, and the most channels drawn
// apart (more share bands).
constexpr int kEnvelopeSlices = 256;
constexpr unsigned kEnvelopeBands = 8;

// Reads `path`'s size and time and, for a regular file, its WAVE format and
// (with `with_envelope`) its peak envelope. A FIFO, device or socket is
// reported from its metadata alone: it is never opened. The result is final
// either way: it is not asked for again.
FileDetails LoadFileDetails(const std::string& path, bool with_envelope);

}  // namespace common
