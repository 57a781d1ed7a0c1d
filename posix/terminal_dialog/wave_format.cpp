// RIFF/RF64 WAVE parsing and peak sampling.
#include "wave_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace terminal_dialog {
namespace {

// Turns a WAVE file, seen only through a ByteReader, into a format record, a line of text and a
// row of peaks. ReadWaveFormat comes first: it walks the chunks, reads the few bodies it needs,
// and sets valid and decodable. DescribeWave works from that record alone and checks valid.
// PeakEnvelope goes back to the file and checks decodable, which vouches for the sample layout
// SamplePeak relies on. Short reads raise no error: they leave the format invalid or a slice with
// fewer samples.
constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatFloat = 0x0003;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChunks = 256;  // a walk through a hostile file stays short
constexpr std::size_t kWindowBytes = 16 * 1024;

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t Le64(const unsigned char* p) {
  return Le32(p) | static_cast<std::uint64_t>(Le32(p + 4)) << 32;
}

bool ReadExactly(const ByteReader& read, std::uint64_t offset, void* buffer, std::size_t size) {
  return read(offset, buffer, size) == size;
}

// Needs at least 16 bytes at p. With an extensible tag but fewer than 40 bytes the tag stays
// 0xFFFE, which Decodable refuses.
void ParseFmt(const unsigned char* p, std::size_t size, WaveFormat* format) {
  format->format_tag = Le16(p);
  format->channels = Le16(p + 2);
  format->sample_rate = Le32(p + 4);
  format->block_align = Le16(p + 12);
  format->bits_per_sample = Le16(p + 14);
  // WAVE_FORMAT_EXTENSIBLE: the real tag is the first two bytes of the GUID.
  if (format->format_tag == kFormatExtensible && size >= 40) format->format_tag = Le16(p + 24);
}

bool Decodable(const WaveFormat& f) {
  const unsigned bytes = f.bits_per_sample / 8;
  // Samples must be whole bytes, and all channels must fit in one frame, or SamplePeak would read
  // past it: 24-bit stereo needs a block_align of at least 6.
  if (f.bits_per_sample % 8 != 0 || bytes == 0 || f.channels * bytes > f.block_align) return false;
  if (f.format_tag == kFormatPcm) return bytes >= 1 && bytes <= 4;
  if (f.format_tag == kFormatFloat) return bytes == 4 || bytes == 8;
  return false;
}

float SamplePeak(const unsigned char* p, const WaveFormat& f) {
  const unsigned bytes = f.bits_per_sample / 8;
  if (f.is_float) {
    double value;
    if (bytes == 4) {
      float single;
      std::uint32_t bits = Le32(p);
      std::memcpy(&single, &bits, 4);
      value = single;
    } else {
      std::uint64_t bits = Le64(p);
      std::memcpy(&value, &bits, 8);
    }
    // NaN and infinity count as silence, so one broken sample cannot fill a slice.
    if (!std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::min(1.0, std::fabs(value)));
  }
  if (bytes == 1) return std::fabs((static_cast<int>(p[0]) - 128) / 128.0f);  // 8-bit is unsigned
  std::uint32_t raw = 0;
  for (unsigned i = 0; i < bytes; ++i) raw |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  // Moves the sample to the top of 32 bits, so one divisor serves 16, 24 and 32 bits: 16-bit
  // 0x4000 becomes 0x40000000 and gives 0.5, and 0x8000 gives 1.0.
  const unsigned shift = 32 - 8 * bytes;
  const std::int32_t value = static_cast<std::int32_t>(raw << shift);  // sign from the top byte
  return static_cast<float>(std::fabs(value / 2147483648.0));
}

}  // namespace

WaveFormat ReadWaveFormat(const ByteReader& read, std::uint64_t file_size) {
  WaveFormat format;
  unsigned char header[12];
  if (file_size < 12 || !ReadExactly(read, 0, header, 12)) return format;
  const bool rf64 = std::memcmp(header, "RF64", 4) == 0;
  if ((!rf64 && std::memcmp(header, "RIFF", 4) != 0) || std::memcmp(header + 8, "WAVE", 4) != 0)
    return format;

  bool have_fmt = false, have_data = false;
  std::uint64_t ds64_data_size = 0;
  std::uint64_t offset = 12;
  // file_size is at least 12 here, so file_size - 8 cannot wrap. The test leaves room for a whole
  // chunk header, which keeps `available` from wrapping too.
  for (int chunk = 0; chunk < kMaxChunks && offset <= file_size - 8 && file_size >= 8; ++chunk) {
    unsigned char chunk_header[8];
    if (!ReadExactly(read, offset, chunk_header, 8)) break;
    std::uint64_t size = Le32(chunk_header + 4);
    const std::uint64_t body = offset + 8;
    const std::uint64_t available = file_size - body;

    if (std::memcmp(chunk_header, "ds64", 4) == 0 && size >= 24 && available >= 24) {
      unsigned char ds64[24];
      if (!ReadExactly(read, body, ds64, 24)) break;
      ds64_data_size = Le64(ds64 + 8);
    } else if (std::memcmp(chunk_header, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      unsigned char fmt[40];
      const std::size_t length =
          static_cast<std::size_t>(std::min<std::uint64_t>({size, 40, available}));
      if (!ReadExactly(read, body, fmt, length)) break;
      ParseFmt(fmt, length, &format);
      have_fmt = true;
    } else if (std::memcmp(chunk_header, "data", 4) == 0) {
      // RF64 puts 0xFFFFFFFF in the 32-bit field when the real size stands in ds64, so ds64 must
      // have come before this chunk; without it the size is 0.
      if (rf64 && size == 0xFFFFFFFFu) size = ds64_data_size;
      format.data_offset = body;
      format.data_size = std::min(size, available);
      format.truncated = size > available;
      have_data = true;
    }
    // Either order works: a data chunk found first is stepped over until fmt turns up.
    if (have_fmt && have_data) break;
    if (size > available) break;        // a chunk that runs off the end ends the walk
    // A body of 5 bytes at 20 puts the next header at 26. The size is at most `available` here, so
    // the sum cannot wrap.
    offset = body + size + (size & 1);  // chunks are padded to even sizes
    if (offset > file_size) break;
  }

  // DescribeWave divides by block_align and sample_rate, so a zero in either must make the format
  // invalid.
  format.valid = have_fmt && have_data && format.channels > 0 && format.sample_rate > 0 &&
                 format.block_align > 0;
  format.is_float = format.format_tag == kFormatFloat;
  format.decodable = format.valid && Decodable(format);
  return format;
}

std::string DescribeWave(const WaveFormat& format) {
  if (!format.valid) return "not WAVE";
  std::string text;
  char buffer[64];
  if (format.format_tag == kFormatPcm || format.format_tag == kFormatFloat) {
    // Capped far above any real length, so the conversion below cannot overflow.
    const double seconds = std::min(
        1e12, static_cast<double>(format.data_size / format.block_align) / format.sample_rate);
    // Cut, not rounded: 66150 frames at 44100 Hz are 1.5 s, or 150 hundredths, printed as
    // "0:01.50".
    const auto hundredths = static_cast<std::uint64_t>(seconds * 100.0);
    const std::uint64_t total_seconds = hundredths / 100;
    if (total_seconds >= 3600) {
      std::snprintf(buffer, sizeof(buffer), "%llu:%02llu:%02llu.%02llu  ",
                    static_cast<unsigned long long>(total_seconds / 3600),
                    static_cast<unsigned long long>(total_seconds / 60 % 60),
                    static_cast<unsigned long long>(total_seconds % 60),
                    static_cast<unsigned long long>(hundredths % 100));
    } else {
      std::snprintf(buffer, sizeof(buffer), "%llu:%02llu.%02llu  ",
                    static_cast<unsigned long long>(total_seconds / 60),
                    static_cast<unsigned long long>(total_seconds % 60),
                    static_cast<unsigned long long>(hundredths % 100));
    }
    text += buffer;
  }
  std::snprintf(buffer, sizeof(buffer), "%.2f", format.sample_rate / 1000.0);
  std::string rate = buffer;
  // Trailing zeros go, then a bare dot: 44100 gives "44.10", then "44.1"; 48000 gives "48.00",
  // "48.", then "48". The dot stops the erasing, so zeros before it stay.
  rate.erase(rate.find_last_not_of('0') + 1);
  if (rate.back() == '.') rate.pop_back();
  text += rate + " kHz  ";
  if (format.channels == 1) {
    text += "mono";
  } else if (format.channels == 2) {
    text += "stereo";
  } else {
    text += std::to_string(format.channels) + " ch";
  }
  if (format.format_tag == kFormatPcm) {
    text += "  " + std::to_string(format.bits_per_sample) + "-bit";
  } else if (format.format_tag == kFormatFloat) {
    text += "  float " + std::to_string(format.bits_per_sample) + "-bit";
  } else {
    std::snprintf(buffer, sizeof(buffer), "  format 0x%04x", format.format_tag);
    text += buffer;
  }
  if (format.truncated) text += "  (truncated)";
  return text;
}

std::vector<float> PeakEnvelope(const ByteReader& read, const WaveFormat& format, int slices) {
  std::vector<float> peaks;
  if (!format.decodable || slices <= 0) return peaks;
  const std::uint64_t frames = format.data_size / format.block_align;
  if (frames == 0) return peaks;
  // One window at the start of each slice is read, not the whole slice, which bounds the work for
  // long files; a loud moment past the window is not seen. With 4-byte frames a window is at most
  // 4096 frames. The floor of 1 covers files with fewer frames than slices.
  const std::size_t window_frames = static_cast<std::size_t>(std::max<std::uint64_t>(
      1, std::min<std::uint64_t>(frames / slices, kWindowBytes / format.block_align)));
  std::vector<unsigned char> window(window_frames * format.block_align);
  const unsigned sample_bytes = format.bits_per_sample / 8;
  peaks.reserve(static_cast<std::size_t>(slices));
  for (int slice = 0; slice < slices; ++slice) {
    // Stays below `frames`, so count is at least 1. With 3 frames and 6 slices the starts are 0,
    // 0, 1, 1, 2, 2.
    const std::uint64_t first =
        frames * static_cast<std::uint64_t>(slice) / static_cast<std::uint64_t>(slices);
    const std::uint64_t count = std::min<std::uint64_t>(window_frames, frames - first);
    const std::size_t got = read(format.data_offset + first * format.block_align, window.data(),
                                 static_cast<std::size_t>(count * format.block_align));
    float peak = 0.0f;
    // Only whole frames that were really read count. If nothing was read the peak stays 0, and the
    // result still has one entry per slice.
    for (std::size_t frame = 0; (frame + 1) * format.block_align <= got; ++frame) {
      const unsigned char* p = window.data() + frame * format.block_align;
      for (unsigned channel = 0; channel < format.channels; ++channel) {
        peak = std::max(peak, SamplePeak(p + channel * sample_bytes, format));
      }
    }
    peaks.push_back(peak);
  }
  return peaks;
}

}  // namespace terminal_dialog
