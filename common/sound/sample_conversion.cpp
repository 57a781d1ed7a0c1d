// Decoded samples written as float 32, 32-bit or 16-bit little-endian.
#include "sound/sample_conversion.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace common {
namespace {

// Shifting takes the low byte first whatever the host's byte order. With `bytes` 2 the upper half
// is dropped, so -1 (0xFFFFFFFF) is written as FF FF.
void PutLittle(std::uint32_t value, unsigned bytes, unsigned char* out) {
  for (unsigned i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// `sample` scaled to a signed integer of `bits` bits, rounded and clipped:
// +1 is one step past the largest value.
std::int32_t ToInteger(float sample, unsigned bits) {
  // Worked in double because a float cannot hold 2147483647, the 32-bit maximum, exactly.
  const double scale = std::ldexp(1.0, static_cast<int>(bits) - 1);
  const double scaled = std::round(static_cast<double>(sample) * scale);
  // Clipped before the cast, as converting an out-of-range double is undefined. For 16 bits the
  // scale is 32768: 0.5 gives 16384, 1 is cut to 32767 and -1 gives -32768.
  if (scaled >= scale - 1) return static_cast<std::int32_t>(scale - 1);
  if (scaled <= -scale) return static_cast<std::int32_t>(-scale);
  return static_cast<std::int32_t>(scaled);
}

}  // namespace

void EncodeSample(float sample, SampleKind kind, unsigned char* out) {
  // Must come before the clamp: fmin and fmax ignore a NaN argument, so it would come out as 1,
  // full scale.
  if (std::isnan(sample)) sample = 0.0f;
  sample = std::fmax(-1.0f, std::fmin(1.0f, sample));
  switch (kind) {
    case SampleKind::kFloat32: {
      std::uint32_t raw;
      std::memcpy(&raw, &sample, 4);
      PutLittle(raw, 4, out);
      break;
    }
    case SampleKind::kSigned32:
      PutLittle(static_cast<std::uint32_t>(ToInteger(sample, 32)), 4, out);
      break;
    case SampleKind::kSigned16:
      PutLittle(static_cast<std::uint32_t>(ToInteger(sample, 16)), 2, out);
      break;
    default: break;
  }
}

void ConvertFrames(const unsigned char* data, std::size_t frames, const WaveFormat& format,
                   SampleKind kind, std::vector<unsigned char>* out) {
  const unsigned size = SampleBytes(kind);
  out->resize(frames * format.channels * size);
  // Taken after the resize, which may move the storage.
  unsigned char* next = out->data();
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // Input steps by the file's own frame size, output by `size` per sample: stereo 24-bit to
    // 16-bit reads 6 bytes and writes 4.
    const unsigned char* stored = data + frame * format.block_align;
    for (unsigned channel = 0; channel < format.channels; ++channel) {
      EncodeSample(DecodeSample(stored, channel, format), kind, next);
      next += size;
    }
  }
}

}  // namespace common
