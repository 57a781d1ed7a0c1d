// The words every front-end shows for a file's details, in both forms.
#include "wave/wave_words.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "words/numbers.h"

namespace {

// Builds a header description marked valid from four numbers, which the tests turn into text and
// compare with exact strings, double spaces included. Fields not passed here keep the defaults of
// WaveFormat, so a test that needs a flag or a data size sets it afterwards. Number formatting
// follows the process-wide LC_NUMERIC locale, so the test that changes it has to put it back
// before later checks run.
common::WaveFormat Format(std::uint16_t tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  common::WaveFormat format;
  format.valid = true;
  format.format_tag = tag;
  format.channels = channels;
  format.sample_rate = rate;
  format.bits_per_sample = bits;
  return format;
}

TEST(WaveWordsTest, EachFactHasAFullAndAShortForm) {
  struct {
    common::WaveFormat format;
    const char* full;
    const char* short_form;
  } cases[] = {
      {Format(1, 2, 44100, 16), "44.1 kHz  stereo  16-bit", "44.1k 2ch s16"},
      {Format(1, 1, 8000, 8), "8 kHz  mono  8-bit", "8k 1ch u8"},
      {Format(3, 2, 11025, 64), "11.025 kHz  stereo  float 64-bit", "11.025k 2ch f64"},
      {Format(7, 6, 48000, 8), "48 kHz  6 channels  mu-law", "48k 6ch ulaw"},
      {Format(0x11, 1, 22050, 4), "22.05 kHz  mono  IMA ADPCM", "22.05k 1ch IMA"},
      {Format(0x31, 1, 8000, 0), "8 kHz  mono  GSM 6.10", "8k 1ch GSM"},
      {Format(0x1234, 1, 8000, 0), "8 kHz  mono  format 0x1234", "8k 1ch 0x1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::FormatText(c.format), c.full);
    EXPECT_EQ(common::ShortFormatText(c.format), c.short_form);
  }
}

TEST(WaveWordsTest, AHeaderInDoubtIsSaid) {
  // Both flags are set at once to pin the order of the notes: inconsistent first, then truncated,
  // both after the bit depth.
  common::WaveFormat format = Format(1, 2, 44100, 16);
  format.inconsistent = true;
  format.truncated = true;
  EXPECT_EQ(common::FormatText(format),
            "44.1 kHz  stereo  16-bit  (header inconsistent)  (truncated)");
  EXPECT_EQ(common::FormatText(common::WaveFormat()), "Not WAVE");
  EXPECT_EQ(common::ShortFormatText(common::WaveFormat()), "Not WAVE");
  EXPECT_TRUE(common::FormatWords(common::WaveFormat()).empty());
}

// The preview's line: a length only where the file tells one, and the
// reason in place of the format wherever there is one.
TEST(WaveWordsTest, ThePreviewLineSaysTheSoundOrWhyNot) {
  common::FileDetails wave;
  wave.kind = common::FileFacts::kRegular;
  // Assigning replaces the whole format, so the fields below must be set after it.
  wave.format = Format(1, 2, 8000, 16);
  wave.format.decodable = true;
  wave.format.block_align = 4;
  // One second is 8000 frames of 4 bytes, or 32000 bytes, and 104000 / 32000 = 3.25.
  wave.format.data_size = 8000 * 4 * 3 + 8000;  // 3.25 s
  common::FileDetails no_length = wave;
  // Replacing the format also drops the data size and block align copied from wave, so the
  // expected line has no clock.
  no_length.format = Format(0x11, 1, 22050, 4);  // ADPCM with no fact chunk
  common::FileDetails not_wave = wave;
  not_wave.format = common::WaveFormat();
  common::FileDetails folder;
  folder.kind = common::FileFacts::kFolder;
  common::FileDetails missing;
  struct {
    const common::FileDetails& details;
    const char* text;
  } cases[] = {
      {wave, "0:03.25  8 kHz  stereo  16-bit"},
      {no_length, "22.05 kHz  mono  IMA ADPCM"},
      {not_wave, "Not WAVE"},
      {folder, "Folder"},
      {missing, "No such file"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::DetailsText(c.details), c.text);
}

TEST(WaveWordsTest, ClocksAndSizes) {
  EXPECT_EQ(common::ClockText(3.25), "0:03.25");
  EXPECT_EQ(common::ClockText(3723.5), "1:02:03.50");
  // Without the fraction the seconds are cut, not rounded: 61.9 gives 1:01, not 1:02.
  EXPECT_EQ(common::ClockText(61.9, false), "1:01");
  EXPECT_EQ(common::ClockText(-1), "0:00.00");
  // The cap works out at 1e12 seconds: 277777777 hours, 46 minutes and 40 seconds.
  EXPECT_EQ(common::ClockText(1e300), "277777777:46:40.00");  // capped, not overflowed
  EXPECT_EQ(common::SizeText(512), "512 B");
  EXPECT_EQ(common::SizeText(44100), "44.1 KB");
  EXPECT_EQ(common::SizeText(1'500'000'000), "1.5 GB");
}

// Numbers follow the locale where it sets them: its decimal point and
// thousands separator.
TEST(WaveWordsTest, NumbersInTheLocalesOwnWay) {
  // Copied into a string because a later setlocale call may overwrite the text returned.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(common::RateText(44100), "44,1 kHz");
  EXPECT_EQ(common::RateText(48000), "48 kHz");
  EXPECT_EQ(common::ClockText(3.25), "0:03,25");
  EXPECT_EQ(common::SizeText(44100), "44,1 KB");
  EXPECT_EQ(common::CountText(12345), "12.345");
  // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(common::CountText(12345), "12,345");  // the C locale has none: a comma
  EXPECT_EQ(common::CountText(999), "999");
}

}  // namespace
