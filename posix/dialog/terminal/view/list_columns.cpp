// The table of the folder list's columns, and the layout made from it.
#include "terminal/view/list_columns.h"

#include "i18n.h"

#include <algorithm>
#include <cwchar>

#include "wave/wave_words.h"

namespace posix_dialog::terminal {
namespace {

constexpr int kLeftMargin = 2;  // the "^" of rows above, then a space
constexpr int kRightMargin = 1;
constexpr int kGap = 1;

// Details are ASCII as the core writes them, but a system message comes in
// the locale's language: both go through the same escaping as names.
ShownText Widen(const std::string& text) { return DisplayText(text); }

ListCell NameCell(const FolderEntry& entry, const std::optional<FileDetails>&, bool twin) {
  ShownText name = DisplayText(entry.name, twin);
  if (!entry.is_folder) return {name};
  name.Append(L'/', false);
  return {name, true};
}

ListCell LengthCell(const FolderEntry& entry, const std::optional<FileDetails>& details, bool) {
  if (entry.is_folder || !details || !details->read()) return {};
  return {Widen(common::LengthText(details->format))};
}

// "..." until the details come; what went wrong instead of the format.
ListCell FormatCell(const FolderEntry& entry, const std::optional<FileDetails>& details, bool) {
  if (entry.is_folder) return {};
  if (!details) return {Widen("...")};
  const std::string problem = common::DetailsProblemText(*details);
  if (!problem.empty()) {
    ListCell cell{Widen(problem)};
    cell.parts = L" ";
    return cell;
  }
  ListCell cell{Widen(common::FormatText(details->format))};
  cell.short_text = Widen(common::ShortFormatText(details->format));
  return cell;
}

// Only a regular file's size says anything about its sound.
ListCell SizeCell(const FolderEntry&, const std::optional<FileDetails>& details, bool) {
  if (!details || !details->is_regular()) return {};
  return {Widen(common::SizeText(details->size))};
}

ListCell ModifiedCell(const FolderEntry&, const std::optional<FileDetails>& details, bool) {
  if (!details || details->modified == 0) return {};
  return {Widen(common::TimeText(details->modified))};
}

}  // namespace

// On a narrow list the length and format stay longest, as they tell sounds
// apart: the time goes first, then the size, then the format. A length
// takes 10 cells ("1:00:00.00"; a file of 100 hours shows cut). The format
// wants 30 cells, what a common one takes ("44.1 kHz  stereo  float
// 32-bit"), and grows to the longest DescribeWave writes, 66 cells
// ("192 kHz  65535 ch  format 0xfffe  (header inconsistent)  (truncated)").
const std::vector<ListColumn>& ListColumns() {
  using C = ListColumn;
  static const std::vector<ListColumn> columns = {
      {"name", N_("Name"), 20, 20, 0, 0, C::kLeft, C::kElideMiddle, NameCell, SortKey::kName},
      {"length", N_("Length"), 10, 10, 10, 40, C::kRight, C::kWholeParts, LengthCell,
       SortKey::kLength},
      {"format", N_("Format"), 16, 30, 66, 60, C::kLeft, C::kWholeParts, FormatCell, std::nullopt},
      {"size", N_("Size"), 9, 9, 9, 80, C::kRight, C::kWholeParts, SizeCell, SortKey::kSize},
      {"modified", N_("Modified"), 16, 16, 16, 100, C::kLeft, C::kWholeParts, ModifiedCell,
       SortKey::kModified},
  };
  return columns;
}

std::vector<PlacedColumn> LayOutColumns(int list_width) {
  std::vector<PlacedColumn> placed;
  int rest = list_width - kLeftMargin - kRightMargin + kGap;
  for (const ListColumn& column : ListColumns()) {
    if (list_width < column.min_list_width) continue;
    placed.push_back({&column, 0, column.width});
    rest -= column.width + kGap;
  }
  for (PlacedColumn& place : placed) {
    const int more = std::min(place.column->wanted_width - place.width, std::max(0, rest));
    place.width += more;
    rest -= more;
  }
  for (PlacedColumn& place : placed) {
    if (place.column->max_width <= place.width) continue;
    const int more = std::min(place.column->max_width - place.width, std::max(0, rest / 3));
    place.width += more;
    rest -= more;
  }
  int x = kLeftMargin;
  for (PlacedColumn& place : placed) {
    if (place.column->max_width == 0) place.width += rest;
    place.x = x;
    x += place.width + kGap;
  }
  return placed;
}

ShownText HeaderText(const ListColumn& column, const SortOrder& shown) {
  ShownText text = PlainText(_(column.header));
  if (column.sort != shown.key) return text;
  const bool arrows = ::wcwidth(L'\u25B2') == 1 && ::wcwidth(L'\u25BC') == 1;
  text.Append(L' ', false);
  text.Append(
      arrows ? (shown.descending ? L'\u25BC' : L'\u25B2') : (shown.descending ? L'v' : L'^'),
      false);
  return text;
}

const ListColumn* ColumnSortingBy(SortKey key) {
  for (const ListColumn& column : ListColumns()) {
    if (column.sort == key) return &column;
  }
  return nullptr;
}

RowKind KindOfRow(const FolderEntry& entry, const std::optional<FileDetails>& details) {
  if (entry.is_folder) return RowKind::kFolder;
  if (details && !common::DetailsProblemText(*details).empty()) return RowKind::kMuted;
  return RowKind::kFile;
}

ShownText FitCell(const ListColumn& column, const ListCell& cell, int width) {
  if (column.fit == ListColumn::kElideMiddle) return ElideMiddle(cell.text, width);
  if (DisplayWidth(cell.text) <= width || cell.short_text.empty()) {
    return FitWholeParts(cell.text.text, cell.parts, width);
  }
  return FitWholeParts(cell.short_text.text, L" ", width);
}

}  // namespace posix_dialog::terminal
