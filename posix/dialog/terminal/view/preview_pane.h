// The preview pane: the highlighted file's facts, one a line, the time
// while it plays, and its waveform filling the rest of the pane, one band
// per channel (up to what the pane's height holds), mirrored around each
// band's centre line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/folders/folder_listing.h"
#include "wave/file_details.h"

namespace posix_dialog::terminal {

// One line of facts: a label ("Rate"), and the value ("44.1 kHz").
struct PreviewFact {
  std::string label;
  std::string value;
};

// What the pane says of a file: its length, rate, channels, encoding and
// bits, size and date, each on its line; for a file with no format, why
// (as the only value without a label), then its size and date.
std::vector<PreviewFact> PreviewFacts(const common::FileDetails& details);

// The encoding with its bits, as the pane names it: "PCM 16-bit",
// "float 32-bit", "mu-law 8-bit", "IMA ADPCM 4-bit".
std::string EncodingWithBits(const common::WaveFormat& format);

// The bands a waveform of `channels` channels is drawn in, in `rows` rows:
// one per channel while each gets two rows or more (a half above and a
// half below its centre line), else as many as fit, channels sharing them.
int WaveBands(int channels, int rows);

// How far a peak (0..1) reaches from the centre line, in eighths of a row,
// over `half` rows: a quiet sound reaches one eighth, silence none.
int PeakEighths(float peak, int half);

// Where the selected file plays, if it does.
struct PreviewPlay {
  bool playing = false;
  double position = 0.0;  // 0..1
};

// Draws the pane at `top`, `left`, `rows` by `columns` (the line left of it
// included), for `entry` (none: nothing selected) with `details` once
// loaded.
void DrawPreview(int top, int left, int rows, int columns, const FolderEntry* entry,
                 const std::optional<common::FileDetails>& details, const PreviewPlay& play);

}  // namespace posix_dialog::terminal
