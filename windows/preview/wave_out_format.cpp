// Playback layouts as waveOut format records.
#include "wave_out_format.h"

namespace windows_preview {
namespace {

// The sub-format GUID of a format tag: the tag, then a fixed tail that
// every tag-based sub-format shares (KSDATAFORMAT_SUBTYPE_PCM is tag 1's).
GUID SubFormatOf(WORD tag) {
  return GUID{tag, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
}

// Speakers in the usual order (front left, front right, centre, LFE, back
// left, back right...): the first n of them; a lone channel is the centre.
DWORD ChannelMaskOf(unsigned channels) {
  if (channels == 1) return SPEAKER_FRONT_CENTER;
  // 18 speaker positions (front left to top back right): more channels than
  // that get none.
  if (channels > 18) return 0;
  return (DWORD{1} << channels) - 1;
}

}  // namespace

std::optional<WAVEFORMATEXTENSIBLE> WaveOutFormatOf(const common::PlaybackLayout& layout) {
  if (layout.big_endian || layout.channels == 0 || layout.rate == 0) return std::nullopt;
  WORD tag = 0;
  switch (layout.kind) {
    case common::SampleKind::kUnsigned8:
    case common::SampleKind::kSigned16:
    case common::SampleKind::kSigned24In3:
    case common::SampleKind::kSigned32: tag = WAVE_FORMAT_PCM; break;
    case common::SampleKind::kFloat32:
    case common::SampleKind::kFloat64: tag = WAVE_FORMAT_IEEE_FLOAT; break;
    case common::SampleKind::kMuLaw: tag = WAVE_FORMAT_MULAW; break;
    case common::SampleKind::kALaw: tag = WAVE_FORMAT_ALAW; break;
    case common::SampleKind::kNone: return std::nullopt;
  }
  const unsigned bytes = common::SampleBytes(layout.kind);
  WAVEFORMATEXTENSIBLE format = {};
  format.Format.wFormatTag = tag;
  format.Format.nChannels = static_cast<WORD>(layout.channels);
  format.Format.nSamplesPerSec = layout.rate;
  format.Format.wBitsPerSample = static_cast<WORD>(bytes * 8);
  format.Format.nBlockAlign = static_cast<WORD>(layout.channels * bytes);
  format.Format.nAvgBytesPerSec = layout.rate * format.Format.nBlockAlign;
  // Integers wider than 16 bits, 64-bit floats and more than two channels
  // are described in full: a plain record leaves their meaning to the
  // driver, and many refuse it. 32-bit float is plain everywhere.
  const bool plain = layout.channels <= 2 && (tag != WAVE_FORMAT_PCM || bytes <= 2) &&
                     layout.kind != common::SampleKind::kFloat64;
  if (plain) return format;
  format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
  format.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
  format.Samples.wValidBitsPerSample = format.Format.wBitsPerSample;
  format.dwChannelMask = ChannelMaskOf(layout.channels);
  format.SubFormat = SubFormatOf(tag);
  return format;
}

}  // namespace windows_preview
