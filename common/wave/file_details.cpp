// Safe reading of one file's details.
#include "wave/file_details.h"

namespace common {

FileDetails LoadFileDetails(const std::string& path, bool with_envelope) {
  FileDetails details;
  details.has_envelope = with_envelope;  // a failure below is the final answer too
  const FileFacts facts = ProbeFile(path);
  details.kind = facts.kind;
  details.size = facts.size;
  details.modified = facts.modified;
  details.problem = facts.status;
  if (facts.kind != FileFacts::kRegular) return details;

  RegularFile file;
  details.problem = RegularFile::Open(path, &file);
  if (!details.problem.ok()) {
    // Swapped for something else since the look: say what it is now.
    if (details.problem.not_regular_file()) details.kind = FileFacts::kOther;
    return details;
  }
  details.size = file.size();
  const ByteReader read = ReaderOf(file);
  details.format = ReadWaveFormat(read, file.size());
  if (with_envelope)
    details.envelope = PeakEnvelope(read, details.format, kEnvelopeSlices, kEnvelopeBands);
  return details;
}

}  // namespace common
