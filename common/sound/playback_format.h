// How a WAVE file's samples go to a sound device: their layout as stored,
// and the common layouts the player converts them to for a device that
// refuses that one. Pure: no device.
#pragma once

#include <vector>

#include "wave/wave_format.h"

namespace common {

enum class SampleKind {
  kNone,  // not playable: compressed (ADPCM, GSM...) or not WAVE
  kUnsigned8,
  kSigned16,
  kSigned24In3,  // 24 bits in 3 bytes
  kSigned32,
  kFloat32,
  kFloat64,
  kMuLaw,
  kALaw,
};

struct PlaybackLayout {
  SampleKind kind = SampleKind::kNone;
  bool big_endian = false;
  unsigned channels = 0;
  unsigned rate = 0;
  unsigned frame_bytes = 0;  // bytes per frame as written to the device
};

// Bytes one sample of `kind` takes; 0 for kNone.
unsigned SampleBytes(SampleKind kind);

// The layout in which `format`'s data can be played as stored. Samples
// narrower than their container (12 bits in 16, 20 in 24) play as the
// container: they sit in its top bits.
PlaybackLayout PlaybackLayoutOf(const WaveFormat& format);

// The layouts to offer a device for `format`, best first: the stored one
// (PlaybackLayoutOf), then those the player converts to when a device
// refuses it: float 32, 32-bit and 16-bit, little-endian, which nearly every
// device takes. Same channels and rate throughout; a converted layout the
// same as the stored one is left out. Empty when `format` cannot be played.
std::vector<PlaybackLayout> PlaybackLayoutsFor(const WaveFormat& format);

}  // namespace common
