// The preview pane's facts, one a line, and how its waveform shares the
// pane's height among channels.
#include "terminal/view/preview_pane.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using posix_dialog::terminal::PreviewFact;

std::vector<std::string> Lines(const std::vector<PreviewFact>& facts) {
  std::vector<std::string> lines;
  for (const PreviewFact& fact : facts) lines.push_back(fact.label + ": " + fact.value);
  return lines;
}

common::FileDetails Wave(std::uint16_t tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  common::FileDetails details;
  details.kind = common::FileFacts::kRegular;
  details.size = 352844;
  common::WaveFormat& format = details.format;
  format.valid = format.decodable = true;
  format.format_tag = tag;
  format.channels = channels;
  format.sample_rate = rate;
  format.bits_per_sample = bits;
  format.block_align = channels * bits / 8;
  format.data_size = 2ull * rate * format.block_align;
  return details;
}

// Every fact of the format on its own line, the bits with the encoding.
TEST(PreviewPaneTest, FactsOneALine) {
  common::FileDetails floats = Wave(common::kFormatFloat, 2, 11025, 64);
  floats.format.truncated = true;
  EXPECT_EQ(
      Lines(posix_dialog::terminal::PreviewFacts(floats)),
      (std::vector<std::string>{"Length: 0:02.00  (truncated)", "Rate: 11.025 kHz",
                                "Channels: stereo", "Encoding: float 64-bit", "Size: 352.8 KB"}));
  const struct {
    common::FileDetails details;
    const char* encoding;
  } encodings[] = {
      {Wave(common::kFormatPcm, 1, 44100, 16), "PCM 16-bit"},
      {Wave(common::kFormatMuLaw, 1, 8000, 8), "mu-law 8-bit"},
      {Wave(0x0011, 1, 8000, 4), "IMA ADPCM 4-bit"},
  };
  for (const auto& c : encodings) {
    EXPECT_EQ(posix_dialog::terminal::EncodingWithBits(c.details.format), c.encoding);
  }
  // No format: why, then what is known of the file.
  common::FileDetails locked = Wave(common::kFormatPcm, 1, 8000, 8);
  locked.format = {};
  locked.problem = common::Status::FromError(EACCES);
  EXPECT_EQ(Lines(posix_dialog::terminal::PreviewFacts(locked)),
            (std::vector<std::string>{": Permission denied", "Size: 352.8 KB"}));
}

TEST(PreviewPaneTest, WaveformBandsAndReach) {
  using posix_dialog::terminal::WaveBands;
  EXPECT_EQ(WaveBands(2, 30), 2);  // one band per channel
  EXPECT_EQ(WaveBands(8, 30), 8);
  EXPECT_EQ(WaveBands(8, 7), 3);  // two rows each at least: channels share
  EXPECT_EQ(WaveBands(1, 1), 1);
  EXPECT_EQ(WaveBands(2, 0), 1);
  using posix_dialog::terminal::PeakEighths;
  EXPECT_EQ(PeakEighths(0.0f, 4), 0);
  EXPECT_EQ(PeakEighths(0.001f, 4), 1);  // quiet, not silent
  EXPECT_EQ(PeakEighths(0.5f, 4), 16);
  EXPECT_EQ(PeakEighths(1.0f, 4), 32);  // the whole half
  EXPECT_EQ(PeakEighths(7.0f, 4), 32);  // a peak beyond full scale stays in its band
}

}  // namespace
