// The words for WAVE details.
#include "wave/wave_words.h"

#include <algorithm>
#include <cstdio>

#include "files/host.h"
#include "i18n.h"
#include "words/numbers.h"

namespace common {
namespace {

// "44.1", "11.025", "48": kHz with as many decimals as it needs.
std::string Kilohertz(std::uint32_t rate) { return DecimalText(rate / 1000.0, 3, true); }

struct NamedFormat {
  std::uint16_t tag;
  const char* full;
  const char* short_form;
};

// The encodings a WAVE file names most often; names as their makers spell them.
constexpr NamedFormat kFormats[] = {
    {kFormatPcm, "PCM", "PCM"},
    {0x0002, "MS ADPCM", "ADPCM"},
    {kFormatFloat, "IEEE float", "float"},
    {kFormatALaw, "A-law", "alaw"},
    {kFormatMuLaw, "mu-law", "ulaw"},
    {0x0010, "OKI ADPCM", "OKI"},
    {0x0011, "IMA ADPCM", "IMA"},
    {0x0014, "G.723 ADPCM", "G.723"},
    {0x0017, "Dialogic OKI ADPCM", "OKI"},
    {0x0020, "Yamaha ADPCM", "ADPCM"},
    {0x0022, "TrueSpeech", "TSP"},
    {0x0031, "GSM 6.10", "GSM"},
    {0x0040, "G.721 ADPCM", "G.721"},
    {0x0042, "G.723.1", "G.723"},
    {0x0045, "G.726 ADPCM", "G.726"},
    {0x0050, "MPEG", "MPEG"},
    {0x0055, "MP3", "MP3"},
    {0x0064, "G.726 ADPCM", "G.726"},
    {0x0065, "G.722 ADPCM", "G.722"},
    {0x00FF, "AAC", "AAC"},
    {0x0160, "WMA 1", "WMA"},
    {0x0161, "WMA", "WMA"},
    {0x0162, "WMA Pro", "WMA"},
    {0x0163, "WMA Lossless", "WMA"},
    {0x0200, "Creative ADPCM", "ADPCM"},
    {0x1610, "HE-AAC", "AAC"},
    {0x2000, "AC-3", "AC-3"},
    {0x2001, "DTS", "DTS"},
    {0xF1AC, "FLAC", "FLAC"},
};

const NamedFormat* Named(std::uint16_t tag) {
  for (const NamedFormat& format : kFormats) {
    if (format.tag == tag) return &format;
  }
  return nullptr;
}

}  // namespace

std::string ClockText(double seconds, bool hundredths) {
  // Capped far above any real length, so the conversions below cannot overflow.
  seconds = std::clamp(seconds, 0.0, 1e12);
  const auto total_hundredths = static_cast<unsigned long long>(seconds * 100.0);
  const unsigned long long total = total_hundredths / 100;
  char buffer[64];
  if (total >= 3600) {
    std::snprintf(buffer, sizeof(buffer), "%llu:%02llu:%02llu", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(buffer, sizeof(buffer), "%llu:%02llu", total / 60, total % 60);
  }
  std::string text = buffer;
  if (hundredths) {
    text += DecimalText(static_cast<double>(total_hundredths % 100) / 100.0, 2).substr(1);
  }
  return text;
}

std::string LengthText(const WaveFormat& format) {
  const std::optional<std::uint64_t> frames = LengthInFrames(format);
  if (!frames.has_value()) return "";
  return ClockText(static_cast<double>(*frames) / format.sample_rate);
}

std::string RateText(std::uint32_t rate, bool short_form) {
  // TRANSLATORS: a sample rate; %s is the number of kilohertz ("44.1").
  const char* pattern = short_form ? _("%sk") : _("%s kHz");
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), pattern, Kilohertz(rate).c_str());
  return buffer;
}

std::string ChannelsText(unsigned channels, bool short_form) {
  char buffer[64];
  if (short_form) {
    // TRANSLATORS: a channel count in a narrow column: "2ch".
    std::snprintf(buffer, sizeof(buffer), _("%uch"), channels);
    return buffer;
  }
  if (channels == 1) return _("mono");
  if (channels == 2) return _("stereo");
  std::snprintf(buffer, sizeof(buffer), P_("%u channel", "%u channels", channels), channels);
  return buffer;
}

std::string EncodingText(const WaveFormat& format, bool short_form) {
  char buffer[64];
  const unsigned bits = format.bits_per_sample;
  switch (format.format_tag) {
    case kFormatPcm:
      if (short_form) {
        std::snprintf(buffer, sizeof(buffer), bits <= 8 ? "u%u" : "s%u", bits);
      } else {
        // TRANSLATORS: a sample size: "16-bit".
        std::snprintf(buffer, sizeof(buffer), _("%u-bit"), bits);
      }
      return buffer;
    case kFormatFloat:
      if (short_form) {
        std::snprintf(buffer, sizeof(buffer), "f%u", bits);
      } else {
        // TRANSLATORS: floating-point samples: "float 32-bit".
        std::snprintf(buffer, sizeof(buffer), _("float %u-bit"), bits);
      }
      return buffer;
    default: break;
  }
  const NamedFormat* named = Named(format.format_tag);
  if (named != nullptr) return short_form ? named->short_form : named->full;
  if (short_form) {
    std::snprintf(buffer, sizeof(buffer), "0x%04x", format.format_tag);
    return buffer;
  }
  return EncodingName(format.format_tag);
}

std::string EncodingName(std::uint16_t format_tag) {
  const NamedFormat* named = Named(format_tag);
  if (named != nullptr) return named->full;
  char buffer[64];
  // TRANSLATORS: an encoding we have no name for; %04x is its number.
  std::snprintf(buffer, sizeof(buffer), _("format 0x%04x"), format_tag);
  return buffer;
}

std::vector<FormatWord> FormatWords(const WaveFormat& format) {
  std::vector<FormatWord> words;
  if (!format.valid) return words;
  words.push_back({RateText(format.sample_rate), RateText(format.sample_rate, true)});
  words.push_back({ChannelsText(format.channels), ChannelsText(format.channels, true)});
  words.push_back({EncodingText(format), EncodingText(format, true)});
  // TRANSLATORS: what is wrong with a file's header, in full and in a narrow column's short
  // form, shown after its format.
  if (format.inconsistent) words.push_back({_("(header inconsistent)"), _("(header?)")});
  // TRANSLATORS: the file ends before the sound its header announces; in full and short.
  if (format.truncated) words.push_back({_("(truncated)"), _("(cut)")});
  return words;
}

std::string FormatText(const WaveFormat& format) {
  if (!format.valid) return _("Not WAVE");
  std::string text;
  for (const FormatWord& word : FormatWords(format)) {
    if (!text.empty()) text += "  ";
    text += word.full;
  }
  return text;
}

std::string ShortFormatText(const WaveFormat& format) {
  if (!format.valid) return FormatText(format);
  std::string text;
  for (const FormatWord& word : FormatWords(format)) {
    if (!text.empty()) text += " ";
    text += word.short_form;
  }
  return text;
}

std::string DetailsProblemText(const FileDetails& details) {
  switch (details.kind) {
    case FileFacts::kFolder: return "";
    case FileFacts::kMissing: return _("No such file");
    case FileFacts::kBrokenLink: return _("Broken link");
    case FileFacts::kOther: return Status::NotRegularFile().message();
    case FileFacts::kInaccessible: return details.problem.message();
    case FileFacts::kRegular: break;
  }
  if (!details.problem.ok()) return details.problem.message();
  if (!details.format.valid) return _("Not WAVE");
  return "";
}

std::string DetailsText(const FileDetails& details) {
  if (details.is_folder()) return FolderText();
  std::string text = DetailsProblemText(details);
  if (!text.empty()) return text;
  const std::string length = LengthText(details.format);
  return (length.empty() ? "" : length + "  ") + FormatText(details.format);
}

std::string DetailsPendingText() { return _("Reading..."); }

std::string FolderText() { return _("Folder"); }

std::string SizeText(std::uint64_t bytes) {
  // TRANSLATORS: a file's size in bytes and in powers of 1000, after the number ("1.5 MB").
  static const char* const kUnits[] = {N_("B"), N_("KB"), N_("MB"), N_("GB"), N_("TB"), N_("PB")};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1000.0 && unit < 5) {
    value /= 1000.0;
    ++unit;
  }
  return DecimalText(value, unit == 0 ? 0 : 1) + " " + _(kUnits[unit]);
}

std::string TimeText(std::time_t when) {
  std::tm parts{};
  if (!LocalTimeOf(when, &parts)) return "";
  char buffer[64];
  // TRANSLATORS: a file's date and time, in strftime's terms: a language
  // may put its own order here ("%d.%m.%Y %H:%M").
  // xgettext:no-c-format
  if (std::strftime(buffer, sizeof(buffer), _("%Y-%m-%d %H:%M"), &parts) == 0) return "";
  return buffer;
}

}  // namespace common
