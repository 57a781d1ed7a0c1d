// RIFF/RF64 WAVE parsing and peak sampling.
#include "wave/wave_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace common {
namespace {

// Parses the header of a WAVE stream through a caller-supplied reader, decodes single samples to
// floats and measures peaks over the sound data. ReadWaveFormat runs first: it walks the chunks,
// fills a WaveFormat and settles the frame size that the rest depends on. LengthInFrames and
// PeakEnvelope then work from that record alone, and PeakEnvelope reads windows of data and passes
// each frame to DecodeSample. Byte order is found once, from the file's first four bytes, and
// carried in the record for the samples too.
constexpr int kMaxChunks = 256;  // a walk through a hostile file stays short
// Bounds the read for each slice, so the cost of an envelope grows with the slice count and not
// with the file. A single frame larger than this is still read whole.
constexpr std::size_t kWindowBytes = 16 * 1024;

// Numbers in the file's byte order: little-endian, or big-endian for RIFX.
struct Bytes {
  bool big;
  // Builds the number from its least significant byte up: for bytes 12 34 in big-endian order, i =
  // 0 takes p[1] (0x34) and i = 1 takes p[0], giving 0x1234. `size` may be at most 4, or the shift
  // would exceed the 32-bit value.
  std::uint32_t Get(const unsigned char* p, unsigned size) const {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
      value |= static_cast<std::uint32_t>(p[big ? size - 1 - i : i]) << (8 * i);
    }
    return value;
  }
  std::uint16_t U16(const unsigned char* p) const { return static_cast<std::uint16_t>(Get(p, 2)); }
  std::uint32_t U32(const unsigned char* p) const { return Get(p, 4); }
  std::uint64_t U64(const unsigned char* p) const {
    return big ? static_cast<std::uint64_t>(U32(p)) << 32 | U32(p + 4)
               : U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
  }
};

bool ReadExactly(const ByteReader& read, std::uint64_t offset, void* buffer, std::size_t size) {
  return read(offset, buffer, size) == size;
}

// The caller must supply at least 16 bytes; the extension's fields are read only when all 40 are
// there.
void ParseFmt(const unsigned char* p, std::size_t size, const Bytes& bytes, WaveFormat* format) {
  format->format_tag = bytes.U16(p);
  format->channels = bytes.U16(p + 2);
  format->sample_rate = bytes.U32(p + 4);
  format->block_align = bytes.U16(p + 12);
  format->bits_per_sample = bytes.U16(p + 14);
  // WAVE_FORMAT_EXTENSIBLE: the real tag is the low half of the sub-format
  // GUID's first field, a 32-bit number in the file's byte order like every
  // other (so its last two bytes in RIFX); the valid bits may be fewer than
  // the container's.
  if (format->format_tag == kFormatExtensible && size >= 40) {
    const unsigned valid_bits = bytes.U16(p + 18);
    if (valid_bits > 0 && valid_bits < format->bits_per_sample)
      format->bits_per_sample = valid_bits;
    format->format_tag = static_cast<std::uint16_t>(bytes.U32(p + 24));
  }
}

// The bytes a sample takes, for the formats we decode; 0 for the others.
unsigned ContainerBytes(const WaveFormat& f) {
  switch (f.format_tag) {
    case kFormatPcm:
      // Rounds up to whole bytes: 12 bits take (12 + 7) / 8 = 2, and 20 bits take 3.
      return f.bits_per_sample >= 1 && f.bits_per_sample <= 32 ? (f.bits_per_sample + 7) / 8 : 0;
    case kFormatFloat:
      return f.bits_per_sample == 32 || f.bits_per_sample == 64 ? f.bits_per_sample / 8 : 0;
    case kFormatALaw:
    case kFormatMuLaw: return f.bits_per_sample == 8 ? 1 : 0;
    default: return 0;
  }
}

// G.711, as the ITU describes it.
float MuLaw(unsigned char code) {
  // Codes are stored inverted. 0xFF becomes 0, whose magnitude 0x84 cancels the bias to give
  // silence; 0x00 becomes 0xFF, giving 252 << 7 = 32256 and so 132 - 32256 = -32124.
  code = static_cast<unsigned char>(~code);
  const int exponent = (code >> 4) & 7;
  const int magnitude = (((code & 0x0F) << 3) + 0x84) << exponent;
  const int value = (code & 0x80) ? 0x84 - magnitude : magnitude - 0x84;
  return static_cast<float>(value) / 32768.0f;
}

float ALaw(unsigned char code) {
  // Undoes the inversion of alternate bits. Here a set top bit means positive, the opposite of
  // MuLaw after its own inversion: 0xD5 becomes 0x80, which decodes to +8 / 32768.
  code ^= 0x55;
  const int exponent = (code >> 4) & 7;
  int magnitude = (code & 0x0F) << 4;
  magnitude = exponent == 0 ? magnitude + 8 : (magnitude + 0x108) << (exponent - 1);
  return static_cast<float>((code & 0x80) ? magnitude : -magnitude) / 32768.0f;
}

}  // namespace

float DecodeSample(const unsigned char* frame, unsigned channel, const WaveFormat& f) {
  const Bytes bytes{f.big_endian};
  const unsigned size = f.container_bytes;
  const unsigned char* p = frame + channel * size;
  switch (f.format_tag) {
    case kFormatMuLaw: return MuLaw(p[0]);
    case kFormatALaw: return ALaw(p[0]);
    case kFormatFloat: {
      double value;
      if (size == 4) {
        float single;
        const std::uint32_t raw = bytes.U32(p);
        // The bytes are first assembled into a host integer, then its bits copied, which avoids
        // both misaligned access and aliasing trouble.
        std::memcpy(&single, &raw, 4);
        value = single;
      } else {
        const std::uint64_t raw = bytes.U64(p);
        std::memcpy(&value, &raw, 8);
      }
      // A NaN has no place in a peak comparison, and an infinity would clamp to full scale; both
      // count as silence.
      if (!std::isfinite(value)) return 0.0f;
      return static_cast<float>(std::max(-1.0, std::min(1.0, value)));
    }
    default: break;
  }
  if (size == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;  // 8-bit is unsigned
  // Samples narrower than their container sit in its top bits: decoding the
  // container whole gives their value.
  const std::uint32_t raw = bytes.Get(p, size);
  // Moves the sample's sign bit to bit 31, so one divisor serves 2, 3 and 4 bytes: 16-bit 0x8000
  // becomes 0x80000000, which is -1.0.
  const std::int32_t value = static_cast<std::int32_t>(raw << (32 - 8 * size));
  return static_cast<float>(value / 2147483648.0);
}

WaveFormat ReadWaveFormat(const ByteReader& read, std::uint64_t file_size) {
  WaveFormat format;
  unsigned char header[12];
  // The size test also keeps `file_size - 8` in the loop below from wrapping round.
  if (file_size < 12 || !ReadExactly(read, 0, header, 12)) return format;
  const bool rf64 = std::memcmp(header, "RF64", 4) == 0;
  format.big_endian = std::memcmp(header, "RIFX", 4) == 0;
  if ((!rf64 && !format.big_endian && std::memcmp(header, "RIFF", 4) != 0) ||
      std::memcmp(header + 8, "WAVE", 4) != 0) {
    return format;
  }
  const Bytes bytes{format.big_endian};

  bool have_fmt = false, have_data = false;
  std::uint64_t ds64_data_size = 0;
  std::uint64_t offset = 12;
  for (int chunk = 0; chunk < kMaxChunks && offset <= file_size - 8 && file_size >= 8; ++chunk) {
    unsigned char chunk_header[8];
    if (!ReadExactly(read, offset, chunk_header, 8)) break;
    std::uint64_t size = bytes.U32(chunk_header + 4);
    const std::uint64_t body = offset + 8;
    // Cannot wrap: the loop condition guarantees that the 8-byte chunk header fits in the file.
    const std::uint64_t available = file_size - body;

    if (std::memcmp(chunk_header, "ds64", 4) == 0 && size >= 24 && available >= 24) {
      unsigned char ds64[24];
      if (!ReadExactly(read, body, ds64, 24)) break;
      ds64_data_size = bytes.U64(ds64 + 8);
    } else if (std::memcmp(chunk_header, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      unsigned char fmt[40];
      const std::size_t length =
          static_cast<std::size_t>(std::min<std::uint64_t>({size, 40, available}));
      if (!ReadExactly(read, body, fmt, length)) break;
      ParseFmt(fmt, length, bytes, &format);
      have_fmt = true;
    } else if (std::memcmp(chunk_header, "fact", 4) == 0 && size >= 4 && available >= 4) {
      unsigned char fact[4];
      if (!ReadExactly(read, body, fact, 4)) break;
      format.fact_frames = bytes.U32(fact);
    } else if (std::memcmp(chunk_header, "data", 4) == 0) {
      // The 32-bit field is only a marker here; the real size comes from a ds64 chunk, which has
      // to be met earlier in the walk.
      if (rf64 && size == 0xFFFFFFFFu) size = ds64_data_size;
      format.data_offset = body;
      // With 1000 bytes claimed and 600 left, this keeps 600 and marks the file truncated.
      format.data_size = std::min(size, available);
      format.truncated = size > available;
      have_data = true;
    }
    // The fact chunk may follow the data chunk: stop at the data only once
    // the format is known, and look no further than the file.
    if (have_fmt && have_data && (format.fact_frames != 0 || format.data_size == available)) break;
    // This also keeps the sum below from overflowing; only the pad byte can then carry the offset
    // past the end.
    if (size > available) break;        // a chunk that runs off the end ends the walk
    offset = body + size + (size & 1);  // chunks are padded to even sizes
    if (offset > file_size) break;
  }

  // Done after the walk because the data chunk may come before the format chunk.
  format.container_bytes = ContainerBytes(format);
  if (format.container_bytes != 0 && format.channels > 0) {
    // As common readers do: the frame is channels x container, whatever the
    // header's block align says.
    const unsigned frame = format.channels * format.container_bytes;
    // Compare before the next line overwrites the header's value.
    format.inconsistent = format.block_align != frame;
    format.block_align = frame;
  }
  format.valid = have_fmt && have_data && format.channels > 0 && format.sample_rate > 0 &&
                 format.block_align > 0;
  format.decodable = format.valid && format.container_bytes != 0;
  return format;
}

std::optional<std::uint64_t> LengthInFrames(const WaveFormat& format) {
  if (!format.valid) return std::nullopt;
  // A partial last frame is dropped: 1003 bytes at 4 per frame give 250. A valid format has a
  // nonzero divisor.
  if (format.decodable) return format.data_size / format.block_align;
  if (format.fact_frames != 0) return format.fact_frames;
  return std::nullopt;
}

Envelope PeakEnvelope(const ByteReader& read, const WaveFormat& format, int slices,
                      unsigned max_bands) {
  Envelope envelope;
  if (!format.decodable || slices <= 0 || max_bands == 0) return envelope;
  const std::uint64_t frames = format.data_size / format.block_align;
  if (frames == 0) return envelope;
  envelope.bands = std::min(format.channels, max_bands);
  envelope.slices = slices;
  envelope.peaks.assign(static_cast<std::size_t>(envelope.bands) * static_cast<std::size_t>(slices),
                        0.0f);
  std::vector<unsigned> band_of(format.channels);
  for (unsigned channel = 0; channel < format.channels; ++channel) {
    // Six channels in four bands map to 0, 0, 1, 2, 2, 3, so no band is left without a channel.
    band_of[channel] = channel * envelope.bands / format.channels;
  }
  // Windows never overlap unless there are fewer frames than slices, when the minimum of one frame
  // makes neighbouring slices reuse frames.
  const std::size_t window_frames = static_cast<std::size_t>(std::max<std::uint64_t>(
      1, std::min<std::uint64_t>(frames / slices, kWindowBytes / format.block_align)));
  std::vector<unsigned char> window(window_frames * format.block_align);
  for (int slice = 0; slice < slices; ++slice) {
    // Multiplying first spreads the rounding: 10 frames in 4 slices start at 0, 2, 5 and 7. The
    // start stays below `frames`, so the subtraction below cannot wrap.
    const std::uint64_t first =
        frames * static_cast<std::uint64_t>(slice) / static_cast<std::uint64_t>(slices);
    const std::uint64_t count = std::min<std::uint64_t>(window_frames, frames - first);
    const std::size_t got = read(format.data_offset + first * format.block_align, window.data(),
                                 static_cast<std::size_t>(count * format.block_align));
    // Only frames read whole are decoded, so a short read never picks up bytes left from the
    // previous slice; a failed one leaves the peak at 0.
    for (std::size_t frame = 0; (frame + 1) * format.block_align <= got; ++frame) {
      const unsigned char* p = window.data() + frame * format.block_align;
      for (unsigned channel = 0; channel < format.channels; ++channel) {
        float& peak = envelope.peaks[band_of[channel] * static_cast<std::size_t>(slices) +
                                     static_cast<std::size_t>(slice)];
        // Channels sharing a band merge into its loudest absolute sample.
        peak = std::max(peak, std::fabs(DecodeSample(p, channel, format)));
      }
    }
  }
  return envelope;
}

ByteReader ReaderOf(const RegularFile& file) {
  return [&file](std::uint64_t offset, void* buffer, std::size_t size) {
    return file.ReadAt(offset, buffer, size);
  };
}

}  // namespace common
