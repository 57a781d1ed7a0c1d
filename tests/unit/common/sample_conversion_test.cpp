// Samples rewritten for a device that refuses the stored format: scaling,
// rounding, clipping and byte order of each layout converted to.
#include "sound/sample_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using common::SampleKind;
using Bytes = std::vector<unsigned char>;

TEST(SampleConversionTest, EncodeSampleTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct {
    const char* what;
    float sample;
    SampleKind kind;
    Bytes bytes;  // little-endian, as the device takes them
  } cases[] = {
      {"float: the value as it is", 0.25f, SampleKind::kFloat32, {0x00, 0x00, 0x80, 0x3E}},
      {"float: negative", -0.5f, SampleKind::kFloat32, {0x00, 0x00, 0x00, 0xBF}},
      {"float: clipped above", 1.5f, SampleKind::kFloat32, {0x00, 0x00, 0x80, 0x3F}},
      {"float: clipped below", -7.0f, SampleKind::kFloat32, {0x00, 0x00, 0x80, 0xBF}},
      {"float: NaN is silence", nan, SampleKind::kFloat32, {0x00, 0x00, 0x00, 0x00}},
      {"s32: half scale", 0.5f, SampleKind::kSigned32, {0x00, 0x00, 0x00, 0x40}},
      {"s32: a 24-bit step", 1.0f / 8388608, SampleKind::kSigned32, {0x00, 0x01, 0x00, 0x00}},
      {"s32: +1 is the largest value", 1.0f, SampleKind::kSigned32, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"s32: -1 is the smallest", -1.0f, SampleKind::kSigned32, {0x00, 0x00, 0x00, 0x80}},
      {"s32: clipped below", -2.0f, SampleKind::kSigned32, {0x00, 0x00, 0x00, 0x80}},
      {"s32: NaN is silence", nan, SampleKind::kSigned32, {0x00, 0x00, 0x00, 0x00}},
      {"s16: a step below zero", -1.0f / 32768, SampleKind::kSigned16, {0xFF, 0xFF}},
      {"s16: a quarter", 0.25f, SampleKind::kSigned16, {0x00, 0x20}},
      {"s16: rounds to the nearest step", 0.7f / 32768, SampleKind::kSigned16, {0x01, 0x00}},
      {"s16: +1 is the largest value", 1.0f, SampleKind::kSigned16, {0xFF, 0x7F}},
      {"s16: clipped above", 3.0f, SampleKind::kSigned16, {0xFF, 0x7F}},
      {"s16: -1 is the smallest", -1.0f, SampleKind::kSigned16, {0x00, 0x80}},
      {"s16: infinity clips",
       -std::numeric_limits<float>::infinity(),
       SampleKind::kSigned16,
       {0x00, 0x80}},
  };
  for (const auto& c : cases) {
    Bytes out(c.bytes.size() + 1, 0xAA);  // one byte more: nothing is written past the sample
    common::EncodeSample(c.sample, c.kind, out.data());
    EXPECT_EQ(Bytes(out.begin(), out.end() - 1), c.bytes) << c.what;
    EXPECT_EQ(out.back(), 0xAA) << c.what;
  }
}

// Whole frames from stored layouts the common servers refuse: every channel
// decoded in its byte order and written little-endian, frame after frame.
TEST(SampleConversionTest, ConvertFramesTable) {
  struct {
    const char* what;
    std::uint16_t tag;
    bool big_endian;
    unsigned container;
    unsigned channels;
    Bytes stored;
    SampleKind kind;
    Bytes converted;
  } cases[] = {
      {"float 64 to float 32, two frames",
       common::kFormatFloat,
       false,
       8,
       1,
       {0, 0, 0, 0, 0, 0, 0xD0, 0x3F, 0, 0, 0, 0, 0, 0, 0xE0, 0xBF},  // 0.25, -0.5
       SampleKind::kFloat32,
       {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0xBF}},
      {"float 64 past full scale clips",
       common::kFormatFloat,
       false,
       8,
       1,
       {0, 0, 0, 0, 0, 0, 0x00, 0x40},  // 2.0
       SampleKind::kSigned16,
       {0xFF, 0x7F}},
      {"big-endian 24-bit stereo to 32-bit: the channels keep their order",
       common::kFormatPcm,
       true,
       3,
       2,
       {0x12, 0x34, 0x56, 0x80, 0x00, 0x00},
       SampleKind::kSigned32,
       {0x00, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80}},
      {"big-endian float 32 to little-endian",
       common::kFormatFloat,
       true,
       4,
       1,
       {0x3E, 0x80, 0x00, 0x00},
       SampleKind::kFloat32,
       {0x00, 0x00, 0x80, 0x3E}},
      {"unsigned 8-bit to 16-bit",
       common::kFormatPcm,
       false,
       1,
       2,
       {0x00, 0xFF},
       SampleKind::kSigned16,
       {0x00, 0x80, 0x00, 0x7F}},
      {"mu-law to 16-bit",
       common::kFormatMuLaw,
       false,
       1,
       1,
       {0x80},  // the loudest positive code
       SampleKind::kSigned16,
       {0x7C, 0x7D}},
  };
  for (const auto& c : cases) {
    common::WaveFormat format;
    format.valid = format.decodable = true;
    format.format_tag = c.tag;
    format.big_endian = c.big_endian;
    format.container_bytes = c.container;
    format.bits_per_sample = 8 * c.container;
    format.channels = c.channels;
    format.block_align = c.channels * c.container;
    const std::size_t frames = c.stored.size() / format.block_align;
    Bytes out(3, 0xAA);  // stale contents are replaced
    common::ConvertFrames(c.stored.data(), frames, format, c.kind, &out);
    EXPECT_EQ(out, c.converted) << c.what;
  }
}

}  // namespace
