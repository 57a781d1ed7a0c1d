// Which stored layouts go to the sound device as they are, and which do not.
#include "core/sound/playback_format.h"

#include <gtest/gtest.h>

namespace {

using posix_dialog::SampleKind;

// Each row describes a stored format and the sample kind expected for it; the channel count and
// rate are the same throughout.
TEST(PlaybackFormatTest, Table) {
  struct {
    const char* what;
    std::uint16_t tag;
    unsigned bits;
    // Bytes that one stored sample takes up. For integer PCM this decides the kind, not the bits:
    // 12 bits in 2 bytes play as 16-bit samples, 20 bits in 3 bytes as 24-bit ones. A 0 marks a
    // format that has no such container.
    unsigned container;
    bool big;
    SampleKind kind;
  } cases[] = {
      {"8-bit PCM, unsigned", posix_dialog::kFormatPcm, 8, 1, false, SampleKind::kUnsigned8},
      {"16-bit PCM", posix_dialog::kFormatPcm, 16, 2, false, SampleKind::kSigned16},
      {"12 bits play as their 16-bit container", posix_dialog::kFormatPcm, 12, 2, false,
       SampleKind::kSigned16},
      {"20 bits play as their 24-bit container", posix_dialog::kFormatPcm, 20, 3, false,
       SampleKind::kSigned24In3},
      {"32-bit PCM, big-endian", posix_dialog::kFormatPcm, 32, 4, true, SampleKind::kSigned32},
      {"float 32", posix_dialog::kFormatFloat, 32, 4, false, SampleKind::kFloat32},
      {"float 64", posix_dialog::kFormatFloat, 64, 8, false, SampleKind::kFloat64},
      {"mu-law", posix_dialog::kFormatMuLaw, 8, 1, false, SampleKind::kMuLaw},
      {"A-law", posix_dialog::kFormatALaw, 8, 1, false, SampleKind::kALaw},
      {"ADPCM is not played", 0x0002, 4, 0, false, SampleKind::kNone},
  };
  for (const auto& c : cases) {
    posix_dialog::WaveFormat format;
    format.valid = true;
    // Derived from the container, so the ADPCM row with its 0 is the one marked as not decodable.
    format.decodable = c.container != 0;
    format.format_tag = c.tag;
    format.bits_per_sample = c.bits;
    format.container_bytes = c.container;
    format.big_endian = c.big;
    format.channels = 6;
    format.sample_rate = 48000;
    // One frame holds a sample for each of the 6 channels: 12 bytes for 16-bit PCM, 48 for 64-bit
    // float.
    format.block_align = 6 * c.container;
    const auto layout = posix_dialog::PlaybackLayoutOf(format);
    EXPECT_EQ(layout.kind, c.kind) << c.what;
    // With kNone there is nothing to play, so the remaining fields are left unchecked.
    if (c.kind != SampleKind::kNone) {
      // Byte order travels beside the kind and not in it: big-endian 32-bit PCM is still
      // kSigned32.
      EXPECT_EQ(layout.big_endian, c.big) << c.what;
      EXPECT_EQ(layout.channels, 6u) << c.what;  // any count: the device maps channels
      EXPECT_EQ(layout.frame_bytes, 6 * c.container) << c.what;
    }
  }
}

}  // namespace
