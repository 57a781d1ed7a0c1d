// The folder list's columns as data: one table gives each column's header,
// how a cell is made from an entry and its details, its width and alignment,
// and when a narrow list drops it. Pure: no terminal.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/wave/file_details.h"

namespace posix_dialog::terminal {

// What one cell of the list shows.
struct ListCell {
  std::wstring text;  // empty: the cell stays blank
  bool bold = false;
};

struct ListColumn {
  enum Align { kLeft, kRight };
  const char* name;    // what the column is, for readers and tests: "size"
  const char* header;  // its header text
  int width;           // in cells; 0: what the other columns leave
  int min_list_width;  // a narrower list drops the column
  Align align;
  // The cell of `entry`; `details` are its details when loaded (never for a
  // folder).
  ListCell (*cell)(const FolderEntry& entry, const std::optional<FileDetails>& details);
};

// Every column, left to right.
const std::vector<ListColumn>& ListColumns();

struct PlacedColumn {
  const ListColumn* column;
  int x;
  int width;
};

// The columns a list `list_width` cells wide shows, left to right, each with
// its first cell and width: a margin of two cells on the left, one on the
// right, one between columns.
std::vector<PlacedColumn> LayOutColumns(int list_width);

// A file's size as people read it, in powers of 1000: "512 B", "44.1 KB".
std::string HumanSize(std::uint64_t bytes);

// `when` in the local time zone, to the minute: "2026-12-15 09:30"; empty
// when the time cannot be converted.
std::string LocalTime(std::time_t when);

}  // namespace posix_dialog::terminal
