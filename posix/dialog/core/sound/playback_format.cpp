// The stored layout of a WAVE file's samples.
#include "core/sound/playback_format.h"

namespace posix_dialog {

// Maps a WAVE format's tag and container size to the sample kind a device is given. Anything it
// cannot map returns the untouched default layout, kNone with zero channels and rate, because the
// other fields are filled only after a kind is chosen.
PlaybackLayout PlaybackLayoutOf(const WaveFormat& format) {
  PlaybackLayout layout;
  if (!format.decodable) return layout;
  switch (format.format_tag) {
    case kFormatMuLaw: layout.kind = SampleKind::kMuLaw; break;
    case kFormatALaw: layout.kind = SampleKind::kALaw; break;
    case kFormatFloat:
      // Four-byte containers are Float32; every other size is taken as Float64.
      layout.kind = format.container_bytes == 4 ? SampleKind::kFloat32 : SampleKind::kFloat64;
      break;
    case kFormatPcm:
      switch (format.container_bytes) {
        case 1: layout.kind = SampleKind::kUnsigned8; break;
        case 2: layout.kind = SampleKind::kSigned16; break;
        case 3: layout.kind = SampleKind::kSigned24In3; break;
        case 4: layout.kind = SampleKind::kSigned32; break;
        default: return layout;
      }
      break;
    default: return layout;
  }
  layout.big_endian = format.big_endian;
  layout.channels = format.channels;
  layout.rate = format.sample_rate;
  layout.frame_bytes = format.block_align;
  return layout;
}

}  // namespace posix_dialog
