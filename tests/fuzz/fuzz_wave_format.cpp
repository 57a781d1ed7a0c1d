// Fuzzes the RIFF/WAVE reader: random and mutated files must never crash it,
// never make it read outside the file, and never yield a result that claims
// more data than the file holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/playback_format.h"
#include "wave/wave_format.h"
#include "wave/wave_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy: any read past the end is AddressSanitizer's to catch.
  const std::vector<std::uint8_t> file(data, data + size);
  const common::ByteReader read = [&file](std::uint64_t offset, void* buffer,
                                          std::size_t length) -> std::size_t {
    if (offset > file.size() || length > file.size() - offset) std::abort();  // asked past the end
    std::memcpy(buffer, file.data() + offset, length);
    return length;
  };
  const common::WaveFormat format = common::ReadWaveFormat(read, file.size());
  if (format.valid &&
      (format.data_offset > file.size() || format.data_size > file.size() - format.data_offset)) {
    std::abort();
  }
  common::LengthText(format);
  common::FormatText(format);
  // What the player would stream: whole frames of the data, never more.
  const common::PlaybackLayout layout = common::PlaybackLayoutOf(format);
  if (layout.kind != common::SampleKind::kNone &&
      (layout.frame_bytes == 0 || layout.channels == 0 || layout.rate == 0)) {
    std::abort();
  }
  const common::Envelope envelope = common::PeakEnvelope(read, format, 64, 8);
  if (!envelope.empty() && envelope.peaks.size() != envelope.bands * 64u) std::abort();
  for (float peak : envelope.peaks) {
    if (!(peak >= 0.0f && peak <= 1.0f)) std::abort();
  }
  return 0;
}
