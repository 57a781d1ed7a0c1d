// What is inside a WAVE file: the RIFF container's format and data chunks,
// a one-line description, and a peak envelope for a waveform overview.
// Every size read from a file is checked against the file's real size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace terminal_dialog {

// Reads up to `size` bytes at `offset`; returns how many it read (fewer at
// the end of the data or on an error).
using ByteReader = std::function<std::size_t(std::uint64_t offset, void* buffer, std::size_t size)>;

struct WaveFormat {
  bool valid = false;      // a RIFF/RF64 WAVE with a usable fmt and data chunk
  bool decodable = false;  // PCM (8/16/24/32-bit) or IEEE float (32/64-bit)
  bool is_float = false;
  std::uint16_t format_tag = 0;  // after resolving WAVE_FORMAT_EXTENSIBLE
  unsigned channels = 0;
  std::uint32_t sample_rate = 0;
  unsigned bits_per_sample = 0;
  unsigned block_align = 0;
  std::uint64_t data_offset = 0;
  std::uint64_t data_size = 0;  // never past the end of the file
  bool truncated = false;       // the data chunk claims more than the file holds
};

// Walks the chunks of a file of `file_size` bytes. Returns valid == false for
// anything that is not a usable WAVE file; never reads past `file_size`.
WaveFormat ReadWaveFormat(const ByteReader& read, std::uint64_t file_size);

// "0:03.25  44.1 kHz  stereo  16-bit", "float 32-bit", "8 ch"; "not WAVE"
// for an invalid format.
std::string DescribeWave(const WaveFormat& format);

// The peak level (0..1) of `slices` evenly spaced windows across the data.
// Reads a bounded amount whatever the file's size. Empty when the format is
// not decodable or holds no frames.
std::vector<float> PeakEnvelope(const ByteReader& read, const WaveFormat& format, int slices);

}  // namespace terminal_dialog
