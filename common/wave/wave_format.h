// What is inside a WAVE file: the RIFF container's format and data chunks,
// its length, and a peak envelope per channel for a waveform overview.
// Every size read from a file is checked against the file's real size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/regular_file.h"

namespace common {

// Reads up to `size` bytes at `offset`; returns how many it read (fewer at
// the end of the data or on an error).
using ByteReader = std::function<std::size_t(std::uint64_t offset, void* buffer, std::size_t size)>;

// A reader of `file`, which must outlive it.
ByteReader ReaderOf(const RegularFile& file);

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatALaw = 0x0006;
constexpr std::uint16_t kFormatMuLaw = 0x0007;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct WaveFormat {
  bool valid = false;            // a RIFF/RIFX/RF64 WAVE with a usable fmt and data chunk
  bool decodable = false;        // PCM (8 to 32 bits), IEEE float (32/64), mu-law or A-law
  bool big_endian = false;       // RIFX: every number, samples included, big-endian
  std::uint16_t format_tag = 0;  // after resolving WAVE_FORMAT_EXTENSIBLE
  unsigned channels = 0;
  std::uint32_t sample_rate = 0;
  unsigned bits_per_sample = 0;  // the significant bits (12 in a 16-bit container)
  unsigned container_bytes = 0;  // bytes a sample takes, for the formats we decode
  // Bytes per frame: channels x container bytes for the formats we decode,
  // as common readers take it, else the header's block align.
  unsigned block_align = 0;
  bool inconsistent = false;      // the header's block align said otherwise
  std::uint64_t fact_frames = 0;  // the fact chunk's length in frames, 0 if none
  std::uint64_t data_offset = 0;
  std::uint64_t data_size = 0;  // never past the end of the file
  bool truncated = false;       // the data chunk claims more than the file holds
};

// Walks the chunks of a file of `file_size` bytes. Returns valid == false for
// anything that is not a usable WAVE file; never reads past `file_size`.
WaveFormat ReadWaveFormat(const ByteReader& read, std::uint64_t file_size);

// One sample of channel `channel` of the frame at `frame` (bytes of a whole
// frame), as -1..1. Only for decodable formats.
float DecodeSample(const unsigned char* frame, unsigned channel, const WaveFormat& format);

// The sound's length in frames: from the data for formats we decode, else
// from the fact chunk; nullopt when neither tells (a compressed format with
// no fact chunk) or the format is not valid.
std::optional<std::uint64_t> LengthInFrames(const WaveFormat& format);

// The peak level (0..1) of evenly spaced windows across the data, one row
// of `slices` peaks per band. There are min(channels, max_bands) bands; a
// file with more channels than that shares them out in order (channels 0-1
// in band 0 of 4 bands for 8 channels). Reads a bounded amount whatever the
// file's size.
struct Envelope {
  unsigned bands = 0;
  int slices = 0;
  std::vector<float> peaks;  // bands x slices, band by band

  bool empty() const { return peaks.empty(); }
  float at(unsigned band, int slice) const {
    return peaks[band * static_cast<std::size_t>(slices) + static_cast<std::size_t>(slice)];
  }
};

// Empty when the format is not decodable or holds no frames.
Envelope PeakEnvelope(const ByteReader& read, const WaveFormat& format, int slices,
                      unsigned max_bands);

}  // namespace common
