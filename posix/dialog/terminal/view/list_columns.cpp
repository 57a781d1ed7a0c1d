// The table of the folder list's columns, and the layout made from it.
#include "terminal/view/list_columns.h"

#include <cstdio>

#include "terminal/view/display_text.h"

namespace posix_dialog::terminal {
namespace {

constexpr int kLeftMargin = 2;  // the "^" of rows above, then a space
constexpr int kRightMargin = 1;
constexpr int kGap = 1;

// Details are ASCII as the core writes them; a system message is shown byte
// for byte, as every detail always was.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

ListCell NameCell(const FolderEntry& entry, const std::optional<FileDetails>&) {
  if (!entry.is_folder) return {DisplayText(entry.name)};
  return {DisplayText(entry.name) + L'/', true};
}

// "..." until the details come; what went wrong instead of the format.
ListCell WaveCell(const FolderEntry& entry, const std::optional<FileDetails>& details) {
  if (entry.is_folder) return {};
  if (!details) return {L"..."};
  return {Widen(details->problem.empty() ? details->wave : details->problem)};
}

// Only a regular file's size says anything about its sound.
ListCell SizeCell(const FolderEntry&, const std::optional<FileDetails>& details) {
  if (!details || !details->found || !details->is_regular) return {};
  return {Widen(HumanSize(details->size))};
}

ListCell ModifiedCell(const FolderEntry&, const std::optional<FileDetails>& details) {
  if (!details || !details->found) return {};
  return {Widen(LocalTime(details->modified))};
}

}  // namespace

// On a narrow list the duration and format stay longest, as they tell sounds
// apart: the time goes first, then the size.
const std::vector<ListColumn>& ListColumns() {
  static const std::vector<ListColumn> columns = {
      {"name", "Name", 0, 0, ListColumn::kLeft, NameCell},
      {"wave", "Length   Format", 36, 60, ListColumn::kLeft, WaveCell},
      {"size", "Size", 9, 75, ListColumn::kRight, SizeCell},
      {"modified", "Modified", 17, 95, ListColumn::kLeft, ModifiedCell},
  };
  return columns;
}

std::vector<PlacedColumn> LayOutColumns(int list_width) {
  std::vector<PlacedColumn> placed;
  int rest = list_width - kLeftMargin - kRightMargin;
  for (const ListColumn& column : ListColumns()) {
    if (list_width < column.min_list_width) continue;
    placed.push_back({&column, 0, column.width});
    if (column.width > 0) rest -= column.width + kGap;
  }
  int x = kLeftMargin;
  for (PlacedColumn& place : placed) {
    if (place.width == 0) place.width = rest;
    place.x = x;
    x += place.width + kGap;
  }
  return placed;
}

std::string HumanSize(std::uint64_t bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1000.0 && unit < 5) {
    value /= 1000.0;
    ++unit;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
  return buffer;
}

std::string LocalTime(std::time_t when) {
  std::tm parts{};
  if (localtime_r(&when, &parts) == nullptr) return "";
  char buffer[32];
  std::strftime(buffer, sizeof(buffer), "%Y-%m-%d %H:%M", &parts);
  return buffer;
}

}  // namespace posix_dialog::terminal
