// The folder list's columns as data: one table gives each column's header,
// how a cell is made from an entry and its details, its width and alignment,
// and when a narrow list drops it. Pure: no terminal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/folders/folder_listing.h"
#include "terminal/view/display_text.h"
#include "wave/file_details.h"

namespace posix_dialog::terminal {

using common::FileDetails;

// What one cell of the list shows.
struct ListCell {
  ShownText text;  // empty: the cell stays blank
  bool bold = false;
};

struct ListColumn {
  enum Align { kLeft, kRight };
  // How a cell too long for its column is cut; each way shows the cut mark.
  enum Fit {
    kElideMiddle,  // keeps the start and the end: names differ at either
    kWholeParts,   // keeps the first parts, split at two spaces: no word cut
  };
  const char* name;    // what the column is, for readers and tests: "size"
  const char* header;  // its header text
  int width;           // the fewest cells it takes
  // With room to spare it grows first to `wanted_width` (ahead of the
  // names), then, with a third of the room left, to `max_width`; a
  // max_width of 0: it takes what the others leave (one column does).
  int wanted_width;
  int max_width;
  int min_list_width;  // a narrower list drops the column
  Align align;
  Fit fit;
  // The cell of `entry`; `details` are its details when loaded (never for a
  // folder); `twin`: another entry's name looks the same.
  ListCell (*cell)(const FolderEntry& entry, const std::optional<FileDetails>& details, bool twin);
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
// right, one between columns. The room left over the columns' least widths
// goes to the wanted widths, then a third of what is left to columns that
// grow further, the rest to the names.
std::vector<PlacedColumn> LayOutColumns(int list_width);

// `cell`'s text as it shows in `width` cells of `column`.
ShownText FitCell(const ListColumn& column, const ListCell& cell, int width);

}  // namespace posix_dialog::terminal
