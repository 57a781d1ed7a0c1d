// Fuzzes the RIFF/WAVE reader: random and mutated files must never crash it,
// never make it read outside the file, and never yield a result that claims
// more data than the file holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/sound/playback_format.h"
#include "core/wave/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy: any read past the end is AddressSanitizer's to catch.
  const std::vector<std::uint8_t> file(data, data + size);
  const posix_dialog::ByteReader read = [&file](std::uint64_t offset, void* buffer,
                                                std::size_t length) -> std::size_t {
    if (offset > file.size() || length > file.size() - offset) std::abort();  // asked past the end
    std::memcpy(buffer, file.data() + offset, length);
    return length;
  };
  const posix_dialog::WaveFormat format = posix_dialog::ReadWaveFormat(read, file.size());
  if (format.valid &&
      (format.data_offset > file.size() || format.data_size > file.size() - format.data_offset)) {
    std::abort();
  }
  posix_dialog::DescribeWave(format);
  // What the player would stream: whole frames of the data, never more.
  const posix_dialog::PlaybackLayout layout = posix_dialog::PlaybackLayoutOf(format);
  if (layout.kind != posix_dialog::SampleKind::kNone &&
      (layout.frame_bytes == 0 || layout.channels == 0 || layout.rate == 0)) {
    std::abort();
  }
  const std::vector<float> peaks = posix_dialog::PeakEnvelope(read, format, 64);
  for (float peak : peaks) {
    if (!(peak >= 0.0f && peak <= 1.0f)) std::abort();
  }
  return 0;
}
