// The preview pane: facts above, the waveform below.
#include "terminal/view/preview_pane.h"

#include <curses.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "core/support/words.h"
#include "i18n.h"
#include "terminal/keys/key_table.h"
#include "terminal/view/palette.h"
#include "terminal/view/screen_text.h"
#include "wave/wave_words.h"

namespace posix_dialog::terminal {
namespace {

// Rows above the waveform: the name, six facts, the time while playing.
constexpr int kFactRows = 8;

// Eighths of a cell, from the bottom up: U+2581 to U+2588.
constexpr wchar_t kEighths[] = L" \u2581\u2582\u2583\u2584\u2585\u2586\u2587\u2588";
// Where those cannot be drawn: the same reach as ink, for either half.
constexpr wchar_t kAsciiEighths[] = L" ..::||##";

// One cell of the waveform: a glyph, and whether it is drawn reversed (a
// cell below a centre line fills from its top: the glyph that fills the
// rest from the bottom, in reverse video).
struct WaveCell {
  wchar_t glyph = L' ';
  bool reversed = false;
};

// The loudest of channels [first, last) at each slice.
std::vector<float> BandPeaks(const common::Envelope& envelope, unsigned first, unsigned last) {
  std::vector<float> peaks(static_cast<std::size_t>(envelope.slices), 0.0f);
  for (unsigned band = first; band < last; ++band) {
    for (int slice = 0; slice < envelope.slices; ++slice) {
      float& peak = peaks[static_cast<std::size_t>(slice)];
      peak = std::max(peak, envelope.at(band, slice));
    }
  }
  return peaks;
}

// The loudest slice of those that column `column` of `columns` covers.
float ColumnPeak(const std::vector<float>& peaks, int column, int columns) {
  const std::size_t first =
      peaks.size() * static_cast<std::size_t>(column) / static_cast<std::size_t>(columns);
  std::size_t last =
      peaks.size() * static_cast<std::size_t>(column + 1) / static_cast<std::size_t>(columns);
  last = std::min(peaks.size(), std::max(last, first + 1));
  if (first >= last) return 0.0f;
  return *std::max_element(peaks.begin() + static_cast<std::ptrdiff_t>(first),
                           peaks.begin() + static_cast<std::ptrdiff_t>(last));
}

// The cell `depth` rows away from the centre line (0: the row touching it)
// for a peak reaching `eighths`.
WaveCell CellAt(int depth, int eighths, bool below, bool blocks) {
  const int here = std::clamp(eighths - depth * 8, 0, 8);
  if (!blocks) return {kAsciiEighths[here], false};
  if (!below || here == 0 || here == 8) return {kEighths[here], false};
  return {kEighths[8 - here], true};
}

void DrawWaveform(int top, int left, int rows, int columns, const common::Envelope& envelope,
                  const PreviewPlay& play) {
  if (envelope.empty() || rows < 2 || columns <= 0) return;
  const bool blocks = CanDrawBlocks(::wcwidth(kEighths[8]) == 1, termname());
  const int bands = WaveBands(static_cast<int>(envelope.bands), rows);
  const int band_rows = rows / bands;
  const int half = band_rows / 2;
  const int play_column =
      play.playing ? std::min(columns - 1, static_cast<int>(play.position * columns)) : -1;
  for (int band = 0; band < bands; ++band) {
    const unsigned first =
        envelope.bands * static_cast<unsigned>(band) / static_cast<unsigned>(bands);
    const unsigned last =
        envelope.bands * static_cast<unsigned>(band + 1) / static_cast<unsigned>(bands);
    const std::vector<float> peaks = BandPeaks(envelope, first, std::max(last, first + 1));
    const int centre = top + band * band_rows + half;  // the first row below the line
    for (int column = 0; column < columns; ++column) {
      const int eighths = PeakEighths(ColumnPeak(peaks, column, columns), half);
      const attr_t look = LookOf(column < play_column ? Look::kWavePlayed : Look::kWave);
      for (int depth = 0; depth < half; ++depth) {
        for (const bool below : {false, true}) {
          WaveCell cell = CellAt(depth, eighths, below, blocks);
          // The play position: a column drawn in reverse.
          if (column == play_column) cell.reversed = !cell.reversed;
          if (cell.glyph == L' ' && !cell.reversed) continue;
          attrset(static_cast<int>(look | (cell.reversed ? A_REVERSE : 0)));
          const wchar_t text[2] = {cell.glyph, L'\0'};
          mvaddnwstr(below ? centre + depth : centre - 1 - depth, left + column, text, 1);
        }
      }
    }
  }
  attrset(A_NORMAL);
}

}  // namespace

std::string EncodingWithBits(const common::WaveFormat& format) {
  const std::string encoding = common::EncodingText(format);
  if (format.format_tag == common::kFormatPcm)
    return common::EncodingName(format.format_tag) + " " + encoding;
  if (format.format_tag == common::kFormatFloat || format.bits_per_sample == 0) return encoding;
  char bits[64];
  // TRANSLATORS: an encoding and its sample size: "mu-law 8-bit".
  std::snprintf(bits, sizeof(bits), _("%u-bit"), format.bits_per_sample);
  return encoding + " " + bits;
}

std::vector<PreviewFact> PreviewFacts(const common::FileDetails& details) {
  std::vector<PreviewFact> facts;
  const std::string problem = common::DetailsProblemText(details);
  if (!problem.empty()) {
    facts.push_back({"", problem});
  } else {
    const common::WaveFormat& format = details.format;
    std::string length = common::LengthText(format);
    if (length.empty()) length = _("not known");
    std::vector<common::FormatWord> words = common::FormatWords(format);
    // What is wrong with the header says most about the length.
    for (std::size_t i = 3; i < words.size(); ++i) length += "  " + words[i].full;
    facts.push_back({_("Length"), length});
    facts.push_back({_("Rate"), common::RateText(format.sample_rate)});
    facts.push_back({_("Channels"), common::ChannelsText(format.channels)});
    facts.push_back({_("Encoding"), EncodingWithBits(format)});
  }
  if (details.is_regular()) facts.push_back({_("Size"), common::SizeText(details.size)});
  if (details.modified != 0) facts.push_back({_("Modified"), common::TimeText(details.modified)});
  return facts;
}

int WaveBands(int channels, int rows) {
  return std::clamp(std::min(channels, rows / 2), 1, std::max(1, channels));
}

int PeakEighths(float peak, int half) {
  if (!(peak > 0.0f)) return 0;
  const int eighths = static_cast<int>(std::min(peak, 1.0f) * static_cast<float>(half * 8) + 0.5f);
  return std::max(1, eighths);
}

void DrawPreview(int top, int left, int rows, int columns, const FolderEntry* entry,
                 const std::optional<common::FileDetails>& details, const PreviewPlay& play) {
  mvvline(top, left - 1, ACS_VLINE, rows);
  if (entry == nullptr || rows <= 0) return;
  PutShown(top, left, ElideMiddle(DisplayText(entry->name), columns), columns,
           LookOf(entry->is_folder ? Look::kFolder : Look::kInfo));
  if (entry->is_folder) {
    PutPlain(top + 1, left, common::FolderText(), columns);
    return;
  }
  if (!details || !details->has_envelope) {
    PutPlain(top + 1, left, common::DetailsPendingText(), columns);
    return;
  }
  const std::vector<PreviewFact> facts = PreviewFacts(*details);
  int label_width = 0;
  for (const PreviewFact& fact : facts) {
    label_width = std::max(label_width, DisplayWidth(DisplayText(fact.label)));
  }
  int row = top + 1;
  for (const PreviewFact& fact : facts) {
    if (row >= top + rows) break;
    if (fact.label.empty()) {
      // Why there is no format: in the locale's words, which may hold a name.
      PutShown(row, left, FitWholeParts(DisplayText(fact.value).text, L" ", columns), columns,
               LookOf(Look::kMuted));
    } else {
      PutPlain(row, left, fact.label, columns, LookOf(Look::kKeyLabel));
      const int x = left + label_width + 2;
      PutShown(row, x, FitWholeParts(DisplayText(fact.value).text, L"  ", left + columns - x),
               left + columns - x);
    }
    ++row;
  }
  row = top + kFactRows - 1;
  if (play.playing && row < top + rows) {
    const std::optional<std::uint64_t> frames = common::LengthInFrames(details->format);
    const double seconds = frames.has_value() && details->format.sample_rate > 0
                               ? static_cast<double>(*frames) / details->format.sample_rate
                               : 0.0;
    // TRANSLATORS: %1$s is the time played, %2$s the length, %3$s the key that stops.
    const std::string text = Fill(_("Playing %1$s / %2$s  (%3$s stops)"),
                                  {common::ClockText(play.position * seconds, false),
                                   common::ClockText(seconds, false), KeyShortName(Key::kPlay)});
    // A long translation drops the key's part whole, with the cut's mark.
    PutShown(row, left, FitWholeParts(PlainText(text).text, L"  ", columns), columns,
             LookOf(Look::kWavePlayed));
  }
  DrawWaveform(top + kFactRows + 1, left, rows - kFactRows - 1, columns, details->envelope, play);
}

}  // namespace posix_dialog::terminal
