// The waveOut records for each layout the player offers: plain where every
// driver takes it, extensible where a plain record would be guessed at, and
// none for what waveOut cannot take.
#include "wave_out_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using common::SampleKind;

common::PlaybackLayout Layout(SampleKind kind, unsigned channels, bool big_endian = false) {
  common::PlaybackLayout layout;
  layout.kind = kind;
  layout.channels = channels;
  layout.rate = 44100;
  layout.big_endian = big_endian;
  layout.frame_bytes = channels * common::SampleBytes(kind);
  return layout;
}

TEST(WaveOutFormatTest, EachLayoutHasItsRecord) {
  struct {
    SampleKind kind;
    unsigned channels;
    WORD tag;         // wFormatTag as written
    WORD sub_format;  // the extensible record's sub-format tag; 0 for a plain one
    WORD bits;
  } cases[] = {
      {SampleKind::kUnsigned8, 1, WAVE_FORMAT_PCM, 0, 8},
      {SampleKind::kSigned16, 2, WAVE_FORMAT_PCM, 0, 16},
      {SampleKind::kFloat32, 2, WAVE_FORMAT_IEEE_FLOAT, 0, 32},
      {SampleKind::kMuLaw, 1, WAVE_FORMAT_MULAW, 0, 8},
      {SampleKind::kALaw, 2, WAVE_FORMAT_ALAW, 0, 8},
      // Wider integers, 64-bit floats and more channels are spelled out.
      {SampleKind::kSigned24In3, 2, WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, 24},
      {SampleKind::kSigned32, 1, WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, 32},
      {SampleKind::kFloat64, 1, WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_IEEE_FLOAT, 64},
      {SampleKind::kSigned16, 6, WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, 16},
      {SampleKind::kFloat32, 3, WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_IEEE_FLOAT, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << static_cast<int>(c.kind) << ", " << c.channels << " channels");
    const std::optional<WAVEFORMATEXTENSIBLE> record =
        windows_preview::WaveOutFormatOf(Layout(c.kind, c.channels));
    ASSERT_TRUE(record.has_value());
    const WAVEFORMATEX& format = record->Format;
    EXPECT_EQ(format.wFormatTag, c.tag);
    EXPECT_EQ(format.nChannels, c.channels);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_EQ(format.wBitsPerSample, c.bits);
    EXPECT_EQ(format.nBlockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(format.nAvgBytesPerSec, 44100u * format.nBlockAlign);
    if (c.sub_format == 0) {
      EXPECT_EQ(format.cbSize, 0);
      continue;
    }
    EXPECT_EQ(format.cbSize, 22);
    EXPECT_EQ(record->Samples.wValidBitsPerSample, c.bits);
    EXPECT_EQ(record->SubFormat.Data1, c.sub_format);
    // The tail every tag-based sub-format shares (KSDATAFORMAT_SUBTYPE_PCM's).
    const GUID pcm = {1, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    EXPECT_EQ(record->SubFormat.Data2, pcm.Data2);
    EXPECT_EQ(record->SubFormat.Data3, pcm.Data3);
    EXPECT_EQ(std::memcmp(record->SubFormat.Data4, pcm.Data4, 8), 0);
  }
}

TEST(WaveOutFormatTest, SpeakersAreTheFirstOnesInOrder) {
  EXPECT_EQ(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned24In3, 1))->dwChannelMask,
            static_cast<DWORD>(SPEAKER_FRONT_CENTER));
  EXPECT_EQ(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned24In3, 2))->dwChannelMask,
            static_cast<DWORD>(SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT));
  EXPECT_EQ(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned16, 6))->dwChannelMask,
            0x3Fu);  // 5.1
  EXPECT_EQ(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned16, 18))->dwChannelMask,
            0x3FFFFu);  // every speaker position, up to the top back right
  EXPECT_EQ(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned16, 19))->dwChannelMask,
            0u);  // more channels than speaker positions: none named
}

TEST(WaveOutFormatTest, WhatWaveOutCannotTakeHasNoRecord) {
  EXPECT_FALSE(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned16, 2, true)));
  EXPECT_FALSE(windows_preview::WaveOutFormatOf(Layout(SampleKind::kNone, 2)));
  EXPECT_FALSE(windows_preview::WaveOutFormatOf(Layout(SampleKind::kSigned16, 0)));
}

}  // namespace
