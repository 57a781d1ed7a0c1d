// The RIFF/WAVE reader on small generated files, well-formed and hostile.
#include "wave/wave_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wave/wave_words.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, unsigned v) {
  b.insert(b.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)});
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}
void PutChunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t claimed = 0xFFFFFFFE) {
  PutId(b, id);
  Put32(b, claimed == 0xFFFFFFFE ? static_cast<std::uint32_t>(body.size()) : claimed);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) b.push_back(0);
}

Bytes Fmt(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits,
          unsigned extensible_tag = 0) {
  Bytes f;
  const unsigned align = channels * bits / 8;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * align);
  Put16(f, align);
  Put16(f, bits);
  if (tag == 0xFFFE) {
    Put16(f, 22);
    Put16(f, bits);
    Put32(f, 3);
    Put16(f, extensible_tag);
    const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.insert(f.end(), rest, rest + 14);
  }
  return f;
}

// A compressed format: valid container, nothing to decode.
Bytes Adpcm() {
  Bytes f = Fmt(2, 1, 8000, 4);
  f[12] = 0;  // block align 256
  f[13] = 1;
  return f;
}

Bytes Wave(const std::vector<std::pair<const char*, Bytes>>& chunks, const char* riff = "RIFF") {
  Bytes body;
  PutId(body, "WAVE");
  for (const auto& [id, data] : chunks) PutChunk(body, id, data);
  Bytes file;
  PutId(file, riff);
  Put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

common::ByteReader Reader(const Bytes& file) {
  return [&file](std::uint64_t offset, void* buffer, std::size_t size) -> std::size_t {
    if (offset >= file.size()) return 0;
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, file.size() - offset));
    std::memcpy(buffer, file.data() + offset, n);
    return n;
  };
}

common::WaveFormat Parse(const Bytes& file) {
  return common::ReadWaveFormat(Reader(file), file.size());
}

// The length and the format on one line, as the list shows them.
std::string Describe(const common::WaveFormat& format) {
  const std::string length = common::LengthText(format);
  return (length.empty() ? "" : length + "  ") + common::FormatText(format);
}

TEST(WaveFormatTest, DescribesWellFormedFiles) {
  struct {
    Bytes file;
    std::string description;
  } cases[] = {
      {Wave({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", Bytes(44100 * 4 * 3 + 4 * 11025, 0)}}),
       "0:03.25  44.1 kHz  stereo  16-bit"},
      {Wave({{"fmt ", Fmt(3, 1, 48000, 32)}, {"data", Bytes(48000 * 4, 0)}}),
       "0:01.00  48 kHz  mono  float 32-bit"},
      {Wave({{"fmt ", Fmt(0xFFFE, 8, 96000, 24, 1)}, {"data", Bytes(96000 * 24, 0)}}),
       "0:01.00  96 kHz  8 channels  24-bit"},
      {Wave({{"fmt ", Fmt(0xFFFE, 2, 22050, 32, 3)}, {"data", Bytes(8, 0)}}),
       "0:00.00  22.05 kHz  stereo  float 32-bit"},
      // A LIST chunk of odd size before the data: padding must be skipped.
      {Wave({{"fmt ", Fmt(1, 1, 8000, 8)},
             {"LIST", Bytes(3, 'x')},
             {"data", Bytes(8000 * 61, 0x80)}}),
       "1:01.00  8 kHz  mono  8-bit"},
      {Wave({{"fmt ", Adpcm()}, {"data", Bytes(100, 0)}}), "8 kHz  mono  MS ADPCM"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(Parse(c.file)), c.description);
}

TEST(WaveFormatTest, Rf64TakesTheDataSizeFromDs64) {
  Bytes ds64(28, 0);
  const std::uint64_t data_size = 44100 * 4;
  for (int i = 0; i < 8; ++i) ds64[8 + i] = static_cast<unsigned char>(data_size >> (8 * i));
  Bytes file;
  PutId(file, "RF64");
  Put32(file, 0xFFFFFFFF);
  PutId(file, "WAVE");
  PutChunk(file, "ds64", ds64);
  PutChunk(file, "fmt ", Fmt(1, 2, 44100, 16));
  PutChunk(file, "data", Bytes(data_size, 0), 0xFFFFFFFF);
  const auto format = Parse(file);
  EXPECT_TRUE(format.valid);
  EXPECT_EQ(format.data_size, data_size);
  EXPECT_EQ(Describe(format), "0:01.00  44.1 kHz  stereo  16-bit");
}

TEST(WaveFormatTest, HostileFilesAreNotWaveOrPartial) {
  Bytes lying = Wave({{"fmt ", Fmt(1, 2, 44100, 16)}, {"data", Bytes(400, 0)}});
  lying[lying.size() - 404] = 0xFF;  // the data chunk's size: claims ~4 GB
  lying[lying.size() - 403] = 0xFF;
  lying[lying.size() - 402] = 0xFF;
  lying[lying.size() - 401] = 0x7F;
  const auto partial = Parse(lying);
  EXPECT_TRUE(partial.valid);
  EXPECT_TRUE(partial.truncated);
  EXPECT_EQ(partial.data_size, 400u);  // what the file really holds

  Bytes huge_fmt;
  PutId(huge_fmt, "RIFF");
  Put32(huge_fmt, 100);
  PutId(huge_fmt, "WAVE");
  PutId(huge_fmt, "fmt ");
  Put32(huge_fmt, 0xFFFFFFF0);
  Bytes truncated_header = Wave({{"fmt ", Fmt(1, 2, 44100, 16)}});
  truncated_header.resize(30);

  const struct {
    const char* what;
    Bytes file;
  } not_wave[] = {
      {"empty file", Bytes()},
      {"bare RIFF tag", Bytes{'R', 'I', 'F', 'F'}},
      {"fmt chunk claims 4 GB", huge_fmt},
      {"header cut in the fmt chunk", truncated_header},
      {"zero channels", Wave({{"fmt ", Fmt(1, 0, 44100, 16)}, {"data", Bytes(8, 0)}})},
      {"zero rate", Wave({{"fmt ", Fmt(1, 2, 0, 16)}, {"data", Bytes(8, 0)}})},
      {"zero block align", Wave({{"fmt ", Fmt(1, 2, 44100, 0)}, {"data", Bytes(8, 0)}})},
      {"no fmt chunk", Wave({{"data", Bytes(8, 0)}})},
      {"no data chunk", Wave({{"fmt ", Fmt(1, 2, 44100, 16)}})},
      {"short fmt chunk", Wave({{"fmt ", Bytes(10, 1)}, {"data", Bytes(8, 0)}})},
  };
  for (const auto& c : not_wave) {
    const auto format = Parse(c.file);
    EXPECT_FALSE(format.valid) << c.what;
    EXPECT_EQ(Describe(format), "Not WAVE") << c.what;
    EXPECT_TRUE(common::PeakEnvelope(Reader(c.file), format, 16, 8).empty()) << c.what;
  }
}

// A WAVE file in either byte order, its fmt fields given one by one, so
// that headers can disagree with themselves.
struct Shape {
  bool big = false;
  unsigned tag = 1;
  unsigned channels = 1;
  std::uint32_t rate = 8000;
  unsigned bits = 16;
  unsigned block_align = 0;  // 0: channels x container
  unsigned valid_bits = 0;   // with tag 0xFFFE: the extensible format's valid bits
  unsigned real_tag = 1;     // with tag 0xFFFE
  std::uint32_t fact = 0;    // a fact chunk's frames, 0 for none
};

Bytes Make(const Shape& shape, const Bytes& data) {
  const auto put16 = [&shape](Bytes& b, unsigned v) {
    if (shape.big)
      b.insert(b.end(), {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
    else
      Put16(b, v);
  };
  const auto put32 = [&shape](Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<unsigned char>(v >> (8 * (shape.big ? 3 - i : i))));
  };
  const auto chunk = [&](Bytes& b, const char* id, const Bytes& body) {
    PutId(b, id);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) b.push_back(0);
  };
  const unsigned container = (shape.bits + 7) / 8;
  const unsigned align = shape.block_align != 0 ? shape.block_align : shape.channels * container;
  Bytes fmt;
  put16(fmt, shape.tag);
  put16(fmt, shape.channels);
  put32(fmt, shape.rate);
  put32(fmt, shape.rate * align);
  put16(fmt, align);
  put16(fmt, shape.bits);
  if (shape.tag == 0xFFFE) {
    put16(fmt, 22);
    put16(fmt, shape.valid_bits);
    put32(fmt, 0);
    // The sub-format GUID: its first three fields are numbers in the file's
    // byte order, the last eight bytes are bytes.
    put32(fmt, shape.real_tag);
    put16(fmt, 0x0000);
    put16(fmt, 0x0010);
    const unsigned char rest[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 8);
  }
  Bytes body;
  PutId(body, "WAVE");
  chunk(body, "fmt ", fmt);
  if (shape.fact != 0) {
    Bytes fact;
    put32(fact, shape.fact);
    chunk(body, "fact", fact);
  }
  chunk(body, "data", data);
  Bytes file;
  PutId(file, shape.big ? "RIFX" : "RIFF");
  put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Silence but for the first byte, 0x80: the loudest negative 16-bit sample
// when read big-endian, a quiet positive one when read little-endian.
Bytes LoudFirst(std::size_t size) {
  Bytes data(size, 0);
  data[0] = 0x80;
  return data;
}

// Formats that common audio tools write and read: their length, their
// description, and a loud first sample read back as such.
TEST(WaveFormatTest, ReadsCommonFormatsAsCommonReadersDo) {
  Shape rifx;
  rifx.big = true;
  rifx.channels = 2;
  rifx.rate = 44100;
  Shape wrong_align;
  wrong_align.channels = 2;
  wrong_align.rate = 44100;
  wrong_align.block_align = 2;  // should be 4
  Shape bits12;
  bits12.bits = 12;
  Shape bits20;
  bits20.tag = 0xFFFE;
  bits20.bits = 24;
  bits20.valid_bits = 20;
  Shape rifx_extensible = bits20;
  rifx_extensible.big = true;
  Shape rifx_extensible_float;
  rifx_extensible_float.big = true;
  rifx_extensible_float.tag = 0xFFFE;
  rifx_extensible_float.bits = 32;
  rifx_extensible_float.real_tag = 3;
  Shape mulaw;
  mulaw.tag = 7;
  mulaw.bits = 8;
  Shape alaw;
  alaw.tag = 6;
  alaw.bits = 8;
  Shape adpcm;
  adpcm.tag = 2;
  adpcm.bits = 4;
  adpcm.block_align = 256;
  adpcm.fact = 16000;
  Shape rate11k;
  rate11k.rate = 11025;
  struct {
    const char* what;
    Shape shape;
    Bytes data;
    std::string description;
    float first;  // the first sample as decoded, or 2 for "not decodable"
  } cases[] = {
      {"big-endian RIFX", rifx, LoudFirst(44100 * 4), "0:01.00  44.1 kHz  stereo  16-bit",
       -1.0f},  // 0x8000 read big-endian
      {"block align disagreeing with the channels", wrong_align, Bytes(44100 * 4, 0x00),
       "0:01.00  44.1 kHz  stereo  16-bit  (header inconsistent)", 0.0f},
      {"12 bits in a 16-bit container", bits12, Bytes{0xF0, 0x7F, 0, 0},
       "0:00.00  8 kHz  mono  12-bit", 32752.0f / 32768.0f},
      {"20 bits in a 24-bit container", bits20, Bytes{0x00, 0x00, 0x80, 0, 0, 0},
       "0:00.00  8 kHz  mono  20-bit", -1.0f},
      {"big-endian RIFX, extensible: the sub-format is big-endian too", rifx_extensible,
       LoudFirst(8000 * 3), "0:01.00  8 kHz  mono  20-bit", -1.0f},
      {"big-endian RIFX, extensible float", rifx_extensible_float, Bytes(8000 * 4, 0),
       "0:01.00  8 kHz  mono  float 32-bit", 0.0f},
      {"mu-law", mulaw, Bytes(8000, 0x80), "0:01.00  8 kHz  mono  mu-law", 32124.0f / 32768.0f},
      {"A-law", alaw, Bytes(8000, 0xAA), "0:01.00  8 kHz  mono  A-law", 32256.0f / 32768.0f},
      {"ADPCM: length from the fact chunk", adpcm, Bytes(512, 0), "0:02.00  8 kHz  mono  MS ADPCM",
       2.0f},
      {"11,025 Hz", rate11k, Bytes(22050, 0), "0:01.00  11.025 kHz  mono  16-bit", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = Make(c.shape, c.data);
    const auto format = Parse(file);
    ASSERT_TRUE(format.valid);
    EXPECT_EQ(Describe(format), c.description);
    EXPECT_EQ(format.decodable, c.first != 2.0f);
    if (format.decodable) {
      EXPECT_NEAR(common::DecodeSample(file.data() + format.data_offset, 0, format), c.first, 1e-4);
    }
  }
}

TEST(WaveFormatTest, EnvelopeFollowsTheSignalAndReadsABoundedAmount) {
  // Silence, then a full-scale half: the peaks must say so, per slice.
  Bytes data;
  for (int i = 0; i < 1000; ++i) {
    const int value = i < 500 ? 0 : (i % 2 ? 32767 : -32768);
    Put16(data, static_cast<unsigned>(value) & 0xFFFF);
  }
  const Bytes file = Wave({{"fmt ", Fmt(1, 1, 8000, 16)}, {"data", data}});
  const auto format = Parse(file);
  const common::Envelope envelope = common::PeakEnvelope(Reader(file), format, 10, 8);
  ASSERT_EQ(envelope.bands, 1u);
  ASSERT_EQ(envelope.slices, 10);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(envelope.at(0, i), 0.0f) << i;
  for (int i = 5; i < 10; ++i) EXPECT_GT(envelope.at(0, i), 0.99f) << i;

  // A 2 GB data chunk reads the same bounded amount as a small one.
  common::WaveFormat big = format;
  big.data_size = 2'000'000'000;
  std::uint64_t bytes_read = 0;
  const common::ByteReader counting = [&](std::uint64_t, void* buffer, std::size_t size) {
    bytes_read += size;
    std::memset(buffer, 0, size);
    return size;
  };
  common::PeakEnvelope(counting, big, 128, 8);
  EXPECT_LE(bytes_read, 128u * 16 * 1024);
}

// Each channel draws apart, up to the bands asked for; more channels share.
TEST(WaveFormatTest, EnvelopeKeepsChannelsApart) {
  // Four channels: only the third is loud.
  Bytes data;
  for (int frame = 0; frame < 400; ++frame) {
    for (int channel = 0; channel < 4; ++channel) Put16(data, channel == 2 ? 0x7FFF : 0);
  }
  const Bytes file = Wave({{"fmt ", Fmt(1, 4, 8000, 16)}, {"data", data}});
  const auto format = Parse(file);
  const struct {
    unsigned max_bands;
    std::vector<float> loud;  // each band's peak
  } cases[] = {
      {8, {0.0f, 0.0f, 1.0f, 0.0f}},
      {2, {0.0f, 1.0f}},  // channels 0-1, then 2-3
      {1, {1.0f}},
  };
  for (const auto& c : cases) {
    const common::Envelope envelope = common::PeakEnvelope(Reader(file), format, 4, c.max_bands);
    ASSERT_EQ(envelope.bands, c.loud.size()) << c.max_bands;
    for (unsigned band = 0; band < envelope.bands; ++band) {
      for (int slice = 0; slice < 4; ++slice) {
        EXPECT_NEAR(envelope.at(band, slice), c.loud[band], 1e-3) << c.max_bands << " " << band;
      }
    }
  }
}

}  // namespace
