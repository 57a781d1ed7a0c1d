// The folder list's columns as data: one table gives each column's header,
// how a cell is made from an entry and its details, its width and alignment,
// and when a narrow list drops it. Pure: no terminal.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/list/entry_order.h"
#include "terminal/view/display_text.h"
#include "wave/file_details.h"

namespace posix_dialog::terminal {

using common::FileDetails;

// What one cell of the list shows.
struct ListCell {
  ListCell() = default;
  ListCell(ShownText shown, bool is_folder = false) : text(std::move(shown)), folder(is_folder) {}

  ShownText text;       // empty: the cell stays blank
  bool folder = false;  // a folder's name, drawn as folders are
  // The same in short words, one space apart ("11.025k 2ch f64"), for a
  // column too narrow for `text`; empty when there are none.
  ShownText short_text;
  // What parts `text` into whole parts, where a kWholeParts cut may fall:
  // formats part at two spaces, sentences (a system's reason) at one.
  const wchar_t* parts = L"  ";
};

// How a row looks, from its entry and its details.
enum class RowKind {
  kFile,
  kFolder,
  kMuted,  // no sound: not WAVE, a broken link, unreadable, not a regular file
};
RowKind KindOfRow(const FolderEntry& entry, const std::optional<FileDetails>& details);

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
  // What the list sorts by when its header is clicked; none for a column
  // that sorts nothing (a format has no order).
  std::optional<SortKey> sort;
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

// The header of `column` while the rows show `shown`: its name, and for
// the column they are sorted by, a mark for the way (U+25B2 ascending,
// U+25BC descending; "^" and "v" where the locale cannot show those).
ShownText HeaderText(const ListColumn& column, const SortOrder& shown);

// The column that sorts by `key`, or null when none shows it.
const ListColumn* ColumnSortingBy(SortKey key);

// `cell`'s text as it shows in `width` cells of `column`: whole when it
// fits; else in short words when the cell has them and they fit; else cut
// as the column says (from the short words when there are some).
ShownText FitCell(const ListColumn& column, const ListCell& cell, int width);

}  // namespace posix_dialog::terminal
