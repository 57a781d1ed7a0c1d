// What a WAVE file's details are called, in the words every front-end
// uses: each front-end picks the facts it shows and lays them out; the
// words for them are made here once. Most come in a full form and a short
// one for a narrow column ("float 64-bit" and "f64").
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "wave/file_details.h"
#include "wave/wave_format.h"

namespace common {

// A length in seconds as a clock: "0:03.25", "1:02:03.25"; with
// `hundredths` false, "0:03" (an elapsed time that ticks).
std::string ClockText(double seconds, bool hundredths = true);

// The sound's length ("0:03.25"), or empty when the file does not tell.
std::string LengthText(const WaveFormat& format);

// Sample rate: "44.1 kHz", short "44.1k".
std::string RateText(std::uint32_t rate, bool short_form = false);

// Channels: "mono", "stereo", "6 channels"; short "1ch", "2ch", "6ch".
std::string ChannelsText(unsigned channels, bool short_form = false);

// The encoding and its sample size: "16-bit", "float 32-bit", "mu-law",
// "IMA ADPCM"; short "s16", "f32", "ulaw", "IMA".
std::string EncodingText(const WaveFormat& format, bool short_form = false);

// What the format tag is called: "PCM", "IEEE float", "MS ADPCM", "GSM
// 6.10"...; "format 0x1234" for one we do not know.
std::string EncodingName(std::uint16_t format_tag);

// One word (or a few that stand together) of a format, in both forms.
struct FormatWord {
  std::string full;
  std::string short_form;
};

// The format as words, in the order they read: rate, channels, encoding,
// then what is wrong with the header ("header inconsistent", "truncated").
// Empty for a file that is not WAVE.
std::vector<FormatWord> FormatWords(const WaveFormat& format);

// FormatWords' full forms on one line, two spaces apart: "44.1 kHz  stereo
// 16-bit"; "Not WAVE" for an invalid format.
std::string FormatText(const WaveFormat& format);

// The short forms, one space apart, for a narrow column: "44.1k 2ch s16".
std::string ShortFormatText(const WaveFormat& format);

// Why details show no format: "Broken link", "Not a regular file", the
// system's words for a file that cannot be read, "Not WAVE"; empty when
// the format shows (or the path is a folder).
std::string DetailsProblemText(const FileDetails& details);

// What a preview's line about the sound says of a file whose details are
// read: its length and format ("0:03.25  44.1 kHz  stereo  16-bit"), why
// they do not show (DetailsProblemText), or FolderText for a folder.
std::string DetailsText(const FileDetails& details);

// What a preview says of a file whose details are still being read, and of
// a folder.
std::string DetailsPendingText();
std::string FolderText();

// A file's size in powers of 1000: "512 B", "44.1 KB".
std::string SizeText(std::uint64_t bytes);

// `when` in the local time zone, to the minute: "2026-12-15 09:30"; empty
// when it cannot be converted.
std::string TimeText(std::time_t when);

}  // namespace common
