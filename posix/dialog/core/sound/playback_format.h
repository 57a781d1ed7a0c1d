// How a WAVE file's samples go to a sound device: their layout as stored,
// which the device (or its conversion layer) takes as it is. Pure: no
// device.
#pragma once

#include "core/wave/wave_format.h"

namespace posix_dialog {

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
  unsigned frame_bytes = 0;  // bytes per frame in the file's data
};

// The layout in which `format`'s data can be played as stored. Samples
// narrower than their container (12 bits in 16, 20 in 24) play as the
// container: they sit in its top bits.
PlaybackLayout PlaybackLayoutOf(const WaveFormat& format);

}  // namespace posix_dialog
