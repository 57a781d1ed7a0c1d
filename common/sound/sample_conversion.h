// Samples rewritten for a sound device that refuses a file's own format:
// decoded, then written in one of the layouts nearly every device takes.
// Pure: no device.
#pragma once

#include <cstddef>
#include <vector>

#include "sound/playback_format.h"
#include "wave/wave_format.h"

namespace common {

// Writes `sample` (-1..1) as one sample of `kind` in little-endian byte
// order at `out` (SampleBytes(kind) bytes). Values past -1..1 clip to full
// scale and NaN is silence. `kind` is one PlaybackLayoutsFor converts to:
// kFloat32, kSigned32 or kSigned16.
void EncodeSample(float sample, SampleKind kind, unsigned char* out);

// Rewrites `frames` frames of `format`'s data (`data`, format.block_align
// bytes each; `format` decodable) as `kind`, little-endian, into *out, sized
// to frames x channels x SampleBytes(kind).
void ConvertFrames(const unsigned char* data, std::size_t frames, const WaveFormat& format,
                   SampleKind kind, std::vector<unsigned char>* out);

}  // namespace common
