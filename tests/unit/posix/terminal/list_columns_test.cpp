// The folder list's columns: which a list of some width shows, where, and
// what their cells say.
#include "terminal/view/list_columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using posix_dialog::FileDetails;
using posix_dialog::FolderEntry;
using posix_dialog::terminal::LayOutColumns;
using posix_dialog::terminal::ListColumns;
using posix_dialog::terminal::PlacedColumn;

std::string Names(const std::vector<PlacedColumn>& placed) {
  std::string names;
  for (const PlacedColumn& place : placed)
    names += std::string(names.empty() ? "" : " ") + place.column->name;
  return names;
}

TEST(ListColumnsTest, NarrowListsDropTimeThenSizeThenFormat) {
  const struct {
    int width;
    const char* names;
    int name_width;
  } cases[] = {
      {200, "name wave size modified", 132},
      {100, "name wave size modified", 32},
      {95, "name wave size modified", 27},
      {94, "name wave size", 44},
      {80, "name wave size", 30},
      {75, "name wave size", 25},
      {74, "name wave", 34},
      {60, "name wave", 20},
      {59, "name", 56},
      {50, "name", 47},
      {30, "name", 27},
  };
  for (const auto& c : cases) {
    const std::vector<PlacedColumn> placed = LayOutColumns(c.width);
    EXPECT_EQ(Names(placed), c.names) << c.width;
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed[0].width, c.name_width) << c.width;
  }
}

// At every width: the columns touch with one cell between them, the last
// ends one cell short of the list's edge, and a narrower list only drops.
TEST(ListColumnsTest, ColumnsFillTheListAndOnlyDrop) {
  std::set<std::string> wider;
  for (int width = 300; width >= 30; --width) {
    const std::vector<PlacedColumn> placed = LayOutColumns(width);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front().x, 2);
    for (std::size_t i = 1; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].x, placed[i - 1].x + placed[i - 1].width + 1) << width;
    }
    EXPECT_EQ(placed.back().x + placed.back().width, width - 1) << width;
    EXPECT_GE(placed.front().width, 20) << width;  // the name keeps room
    std::set<std::string> here;
    for (const PlacedColumn& place : placed) here.insert(place.column->name);
    for (const std::string& name : here) {
      EXPECT_TRUE(width == 300 || wider.count(name) != 0) << name << " comes back at " << width;
    }
    wider = here;
  }
}

TEST(ListColumnsTest, Cells) {
  FileDetails wave;
  wave.found = true;
  wave.is_regular = true;
  wave.size = 44100;
  wave.wave = "0:01.00  44.1 kHz  mono  8-bit";
  FileDetails fifo;
  fifo.found = true;
  fifo.problem = "not a regular file";
  FileDetails broken;
  broken.problem = "broken link";

  const FolderEntry file{"kick.wav", false};
  const FolderEntry folder{"Drums", true};
  const struct {
    const FolderEntry* entry;
    std::optional<FileDetails> details;
    const wchar_t* name;
    const wchar_t* wave;
    const wchar_t* size;
    bool has_time;
  } cases[] = {
      {&folder, std::nullopt, L"Drums/", L"", L"", false},
      {&file, std::nullopt, L"kick.wav", L"...", L"", false},  // details not in yet
      {&file, wave, L"kick.wav", L"0:01.00  44.1 kHz  mono  8-bit", L"44.1 KB", true},
      {&file, fifo, L"kick.wav", L"not a regular file", L"", true},
      {&file, broken, L"kick.wav", L"broken link", L"", false},
  };
  const std::vector<posix_dialog::terminal::ListColumn>& columns = ListColumns();
  ASSERT_EQ(columns.size(), 4u);
  for (const auto& c : cases) {
    const std::string label = c.entry->name + (c.details ? " with details" : "");
    EXPECT_EQ(columns[0].cell(*c.entry, c.details).text, c.name) << label;
    EXPECT_EQ(columns[0].cell(*c.entry, c.details).bold, c.entry->is_folder) << label;
    EXPECT_EQ(columns[1].cell(*c.entry, c.details).text, c.wave) << label;
    EXPECT_EQ(columns[2].cell(*c.entry, c.details).text, c.size) << label;
    EXPECT_EQ(columns[3].cell(*c.entry, c.details).text.empty(), !c.has_time) << label;
  }
}

}  // namespace
