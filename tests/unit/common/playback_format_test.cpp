// Which stored layouts go to the sound device as they are, and which do not;
// what a device that refuses them is offered instead.
#include "sound/playback_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using common::SampleKind;

TEST(PlaybackFormatTest, Table) {
  struct {
    const char* what;
    std::uint16_t tag;
    unsigned bits;
    unsigned container;
    bool big;
    SampleKind kind;
  } cases[] = {
      {"8-bit PCM, unsigned", common::kFormatPcm, 8, 1, false, SampleKind::kUnsigned8},
      {"16-bit PCM", common::kFormatPcm, 16, 2, false, SampleKind::kSigned16},
      {"12 bits play as their 16-bit container", common::kFormatPcm, 12, 2, false,
       SampleKind::kSigned16},
      {"20 bits play as their 24-bit container", common::kFormatPcm, 20, 3, false,
       SampleKind::kSigned24In3},
      {"32-bit PCM, big-endian", common::kFormatPcm, 32, 4, true, SampleKind::kSigned32},
      {"float 32", common::kFormatFloat, 32, 4, false, SampleKind::kFloat32},
      {"float 64", common::kFormatFloat, 64, 8, false, SampleKind::kFloat64},
      {"mu-law", common::kFormatMuLaw, 8, 1, false, SampleKind::kMuLaw},
      {"A-law", common::kFormatALaw, 8, 1, false, SampleKind::kALaw},
      {"ADPCM is not played", 0x0002, 4, 0, false, SampleKind::kNone},
  };
  for (const auto& c : cases) {
    common::WaveFormat format;
    format.valid = true;
    format.decodable = c.container != 0;
    format.format_tag = c.tag;
    format.bits_per_sample = c.bits;
    format.container_bytes = c.container;
    format.big_endian = c.big;
    format.channels = 6;
    format.sample_rate = 48000;
    format.block_align = 6 * c.container;
    const auto layout = common::PlaybackLayoutOf(format);
    EXPECT_EQ(layout.kind, c.kind) << c.what;
    if (c.kind != SampleKind::kNone) {
      EXPECT_EQ(layout.big_endian, c.big) << c.what;
      EXPECT_EQ(layout.channels, 6u) << c.what;  // any count: the device maps channels
      EXPECT_EQ(layout.frame_bytes, 6 * c.container) << c.what;
    }
  }
}

// The stored layout first, as before; then float 32, 32-bit and 16-bit
// little-endian, the one already offered left out.
TEST(PlaybackFormatTest, LayoutsOfferedInTurn) {
  using Offer = std::pair<SampleKind, bool>;  // kind, big-endian
  struct {
    const char* what;
    std::uint16_t tag;
    unsigned container;
    bool big;
    std::vector<Offer> offers;
  } cases[] = {
      {"float 64",
       common::kFormatFloat,
       8,
       false,
       {{SampleKind::kFloat64, false},
        {SampleKind::kFloat32, false},
        {SampleKind::kSigned32, false},
        {SampleKind::kSigned16, false}}},
      {"float 32 is not offered twice",
       common::kFormatFloat,
       4,
       false,
       {{SampleKind::kFloat32, false},
        {SampleKind::kSigned32, false},
        {SampleKind::kSigned16, false}}},
      {"16-bit is not offered twice",
       common::kFormatPcm,
       2,
       false,
       {{SampleKind::kSigned16, false},
        {SampleKind::kFloat32, false},
        {SampleKind::kSigned32, false}}},
      {"big-endian 16-bit, then little-endian",
       common::kFormatPcm,
       2,
       true,
       {{SampleKind::kSigned16, true},
        {SampleKind::kFloat32, false},
        {SampleKind::kSigned32, false},
        {SampleKind::kSigned16, false}}},
      {"A-law",
       common::kFormatALaw,
       1,
       false,
       {{SampleKind::kALaw, false},
        {SampleKind::kFloat32, false},
        {SampleKind::kSigned32, false},
        {SampleKind::kSigned16, false}}},
      {"ADPCM: nothing", 0x0002, 0, false, {}},
  };
  for (const auto& c : cases) {
    common::WaveFormat format;
    format.valid = true;
    format.decodable = c.container != 0;
    format.format_tag = c.tag;
    format.bits_per_sample = 8 * c.container;
    format.container_bytes = c.container;
    format.big_endian = c.big;
    format.channels = 6;
    format.sample_rate = 44100;
    format.block_align = 6 * c.container;
    const auto layouts = common::PlaybackLayoutsFor(format);
    std::vector<Offer> offers;
    for (const auto& layout : layouts) {
      offers.emplace_back(layout.kind, layout.big_endian);
      EXPECT_EQ(layout.channels, 6u) << c.what;
      EXPECT_EQ(layout.rate, 44100u) << c.what;
      EXPECT_EQ(layout.frame_bytes, 6 * common::SampleBytes(layout.kind)) << c.what;
    }
    EXPECT_EQ(offers, c.offers) << c.what;
  }
}

}  // namespace
