// The stored layout of a WAVE file's samples, and the layouts converted
// from it.
#include "sound/playback_format.h"

namespace common {

unsigned SampleBytes(SampleKind kind) {
  switch (kind) {
    case SampleKind::kUnsigned8:
    case SampleKind::kMuLaw:
    case SampleKind::kALaw: return 1;
    case SampleKind::kSigned16: return 2;
    case SampleKind::kSigned24In3: return 3;
    case SampleKind::kSigned32:
    case SampleKind::kFloat32: return 4;
    case SampleKind::kFloat64: return 8;
    case SampleKind::kNone: break;
  }
  return 0;
}

PlaybackLayout PlaybackLayoutOf(const WaveFormat& format) {
  PlaybackLayout layout;
  // The untouched layout has kind kNone, which PlaybackLayoutsFor tests to return an empty list.
  if (!format.decodable) return layout;
  switch (format.format_tag) {
    case kFormatMuLaw: layout.kind = SampleKind::kMuLaw; break;
    case kFormatALaw: layout.kind = SampleKind::kALaw; break;
    case kFormatFloat:
      // Any width but 4 counts as 8 bytes, so `decodable` must already have ruled out others.
      layout.kind = format.container_bytes == 4 ? SampleKind::kFloat32 : SampleKind::kFloat64;
      break;
    case kFormatPcm:
      switch (format.container_bytes) {
        case 1: layout.kind = SampleKind::kUnsigned8; break;
        case 2: layout.kind = SampleKind::kSigned16; break;
        case 3: layout.kind = SampleKind::kSigned24In3; break;
        case 4: layout.kind = SampleKind::kSigned32; break;
        // Leaves before the fields below are filled, so a refused width gives the same all-default
        // layout as an undecodable format.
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

std::vector<PlaybackLayout> PlaybackLayoutsFor(const WaveFormat& format) {
  const PlaybackLayout stored = PlaybackLayoutOf(format);
  if (stored.kind == SampleKind::kNone) return {};
  std::vector<PlaybackLayout> layouts{stored};
  // Float first: it holds samples of up to 24 bits exactly.
  for (SampleKind kind : {SampleKind::kFloat32, SampleKind::kSigned32, SampleKind::kSigned16}) {
    // The byte order matters as well as the kind: little-endian float 32 yields three layouts in
    // all, while big-endian float 32 yields four, its byte-swapped twin being a real alternative.
    if (kind == stored.kind && !stored.big_endian) continue;
    PlaybackLayout converted = stored;
    converted.kind = kind;
    converted.big_endian = false;
    // The stored block_align no longer fits once the sample width changes: stereo 24-bit has 6
    // bytes a frame as stored, 8 as float 32 and 4 as 16-bit.
    converted.frame_bytes = stored.channels * SampleBytes(kind);
    layouts.push_back(converted);
  }
  return layouts;
}

}  // namespace common
