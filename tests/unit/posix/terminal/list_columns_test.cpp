// The folder list's columns: which a list of some width shows, where, and
// what their cells say.
#include "terminal/view/list_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using common::FileDetails;
using posix_dialog::FolderEntry;
using posix_dialog::terminal::LayOutColumns;
using posix_dialog::terminal::ListColumn;
using posix_dialog::terminal::ListColumns;
using posix_dialog::terminal::PlacedColumn;

// Joins the names in the order the columns were laid out, with one space between, so a single
// string comparison checks both which columns are there and their order.
std::string Names(const std::vector<PlacedColumn>& placed) {
  std::string names;
  for (const PlacedColumn& place : placed)
    names += std::string(names.empty() ? "" : " ") + place.column->name;
  return names;
}

// Most widths come in pairs on either side of a limit: 100 keeps the time and 99 drops it, 80 and
// 79 do the same for the size, 60 and 59 for the format, 40 and 39 for the length. The cells a
// dropped column frees go to those that stay, so the name grows from 26 to 36 when the list
// shrinks from 100 to 99.
TEST(ListColumnsTest, NarrowListsDropTimeThenSizeThenFormat) {
  const struct {
    int width;
    const char* names;
    int name_width;
    int format_width;  // 0: no format column
  } cases[] = {
      {300, "name length format size modified", 192, 66},  // the format at its longest
      {200, "name length format size modified", 92, 66},
      {161, "name length format size modified", 66, 53},  // 200 beside the preview
      {100, "name length format size modified", 26, 32},
      {99, "name length format size", 36, 38},
      {81, "name length format size", 24, 32},  // 120 beside the preview
      {80, "name length format size", 24, 31},
      {79, "name length format", 30, 34},
      {60, "name length format", 20, 25},
      {59, "name length", 45, 0},
      {40, "name length", 26, 0},
      {39, "name", 36, 0},
      {30, "name", 27, 0},
  };
  // The expected widths add up with the margins and gaps. At 100, 97 cells lie between the
  // margins; less 4 gaps, 26 for the name and 32 for the format, 35 remain for length, size and
  // time. At 79, 76 - 2 - 30 - 34 leaves 10 for the length.
  for (const auto& c : cases) {
    const std::vector<PlacedColumn> placed = LayOutColumns(c.width);
    EXPECT_EQ(Names(placed), c.names) << c.width;
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed[0].width, c.name_width) << c.width;
    // The format is looked up by name because narrow lists have none; a missing one counts as
    // width 0 below, matching the table.
    const auto format = std::find_if(placed.begin(), placed.end(), [](const PlacedColumn& place) {
      return std::string(place.column->name) == "format";
    });
    EXPECT_EQ(format == placed.end() ? 0 : format->width, c.format_width) << c.width;
  }
}

// At every width: the columns touch with one cell between them, the last
// ends one cell short of the list's edge, and a narrower list only drops.
TEST(ListColumnsTest, ColumnsFillTheListAndOnlyDrop) {
  // Holds the columns of the list one cell wider. The loop runs downwards, so a name absent from
  // this set would be a column that vanished and then returned.
  std::set<std::string> wider;
  for (int width = 300; width >= 30; --width) {
    const std::vector<PlacedColumn> placed = LayOutColumns(width);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front().x, 2);
    for (std::size_t i = 1; i < placed.size(); ++i) {
      // At 300 the name starts at 2 and is 192 wide, so the length has to start at 195.
      EXPECT_EQ(placed[i].x, placed[i - 1].x + placed[i - 1].width + 1) << width;
    }
    EXPECT_EQ(placed.back().x + placed.back().width, width - 1) << width;
    EXPECT_GE(placed.front().width, 20) << width;  // the name keeps room
    std::set<std::string> here;
    for (const PlacedColumn& place : placed) here.insert(place.column->name);
    for (const std::string& name : here) {
      // Width 300 is let through because it comes first and has nothing wider to compare with.
      EXPECT_TRUE(width == 300 || wider.count(name) != 0) << name << " comes back at " << width;
    }
    wider = here;
  }
}

// Each cell from an entry and its details; the length and the format in
// columns of their own, so that both line up on every row.
TEST(ListColumnsTest, Cells) {
  // One second of sound: 44100 bytes at 1 byte a frame and 44100 frames a second, hence "0:01.00".
  // The size counts in thousands, so the same number reads "44.1 KB".
  FileDetails wave;
  wave.kind = common::FileFacts::kRegular;
  wave.size = 44100;
  wave.modified = 1700000000;
  wave.format.valid = wave.format.decodable = true;
  wave.format.format_tag = common::kFormatPcm;
  wave.format.channels = 1;
  wave.format.sample_rate = 44100;
  wave.format.bits_per_sample = 8;
  wave.format.block_align = 1;
  wave.format.data_size = 44100;
  // The copy keeps the size, the time and the 8 bits of the wave. Its cells still show size and
  // time, but the format names the encoding instead of the bits.
  FileDetails adpcm = wave;  // no length known
  adpcm.format.decodable = false;
  adpcm.format.format_tag = 2;
  adpcm.format.sample_rate = 8000;
  // Only the time is set here, so the row has a time but no size; the broken link below sets
  // neither and shows neither.
  FileDetails fifo;
  fifo.kind = common::FileFacts::kOther;
  fifo.modified = 1700000000;
  FileDetails broken;
  broken.kind = common::FileFacts::kBrokenLink;

  const FolderEntry file{"kick.wav", false};
  const FolderEntry folder{"Drums", true};
  const struct {
    const FolderEntry* entry;
    std::optional<FileDetails> details;
    const wchar_t* name;
    const wchar_t* length;
    const wchar_t* format;
    const wchar_t* size;
    bool has_time;
  } cases[] = {
      {&folder, std::nullopt, L"Drums/", L"", L"", L"", false},
      {&file, std::nullopt, L"kick.wav", L"", L"...", L"", false},  // details not in yet
      {&file, wave, L"kick.wav", L"0:01.00", L"44.1 kHz  mono  8-bit", L"44.1 KB", true},
      {&file, adpcm, L"kick.wav", L"", L"8 kHz  mono  MS ADPCM", L"44.1 KB", true},
      {&file, fifo, L"kick.wav", L"", L"Not a regular file", L"", true},
      {&file, broken, L"kick.wav", L"", L"Broken link", L"", false},
  };
  const std::vector<ListColumn>& columns = ListColumns();
  // The loop below picks columns by number, 0 for the name up to 4 for the time, and relies on
  // this order.
  ASSERT_EQ(Names(LayOutColumns(300)), "name length format size modified");
  for (const auto& c : cases) {
    const std::string label = c.entry->name + (c.details ? " with details" : "");
    EXPECT_EQ(columns[0].cell(*c.entry, c.details, false).text.text, c.name) << label;
    EXPECT_EQ(columns[0].cell(*c.entry, c.details, false).folder, c.entry->is_folder) << label;
    EXPECT_EQ(columns[1].cell(*c.entry, c.details, false).text.text, c.length) << label;
    EXPECT_EQ(columns[2].cell(*c.entry, c.details, false).text.text, c.format) << label;
    EXPECT_EQ(columns[3].cell(*c.entry, c.details, false).text.text, c.size) << label;
    // Only whether there is a time is checked, not how it is written.
    EXPECT_EQ(columns[4].cell(*c.entry, c.details, false).text.text.empty(), !c.has_time) << label;
  }
}

// A cut cell says it is cut: a name keeps its end, so that two long names
// differing there never make the same row; a format drops whole words.
TEST(ListColumnsTest, CutCellsShowTheCut) {
  // The expected cuts contain the one-character ellipsis, which the C locale can't encode. The
  // locale belongs to the whole process, so it is set back at the end for the tests that follow.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  // Both names are alike for their first 37 characters, more than the 20 to 26 cells a name gets
  // in lists 60 to 100 wide. Cut at the end, they would look the same.
  const FolderEntry violin{"Orchestra rehearsal 2026-12-01 tutti violin.wav", false};
  const FolderEntry cello{"Orchestra rehearsal 2026-12-01 tutti cello.wav", false};
  FileDetails details;
  details.kind = common::FileFacts::kRegular;
  details.format.valid = details.format.decodable = details.format.truncated = true;
  details.format.format_tag = common::kFormatFloat;
  details.format.channels = 2;
  details.format.sample_rate = 44100;
  details.format.bits_per_sample = 32;
  details.format.block_align = 8;
  details.format.data_size = 44100 * 8;
  // No width is below 60, since narrower lists have no format column and placed[2] would not
  // exist.
  for (int width : {60, 80, 100, 120}) {
    const std::vector<PlacedColumn> placed = LayOutColumns(width);
    const auto cut = [&](const PlacedColumn& place, const FolderEntry& entry) {
      return posix_dialog::terminal::FitCell(*place.column,
                                             place.column->cell(entry, details, false), place.width)
          .text;
    };
    const std::wstring a = cut(placed[0], violin);
    const std::wstring b = cut(placed[0], cello);
    EXPECT_NE(a, b) << width;
    // The last ten characters are the whole of "violin.wav", the part that tells the two files
    // apart.
    EXPECT_EQ(a.substr(a.size() - 10), L"violin.wav") << width;
    EXPECT_NE(a.find(L'\u2026'), std::wstring::npos) << width;
    const std::wstring format = cut(placed[2], violin);
    // Either text would mean the cut fell inside a word, in "32-bit" or in the note in brackets.
    EXPECT_EQ(format.find(L"32-bi\u2026"), std::wstring::npos) << width;
    EXPECT_EQ(format.find(L"(t\u2026"), std::wstring::npos) << width;
  }
  std::setlocale(LC_CTYPE, "C");
}

// A narrow format column says the format in short words before it drops
// any; a system's reason drops whole words, never cut inside one.
TEST(ListColumnsTest, NarrowCellsShortenWordsBeforeDroppingThem) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  FileDetails details;
  details.kind = common::FileFacts::kRegular;
  details.format.valid = details.format.decodable = true;
  details.format.format_tag = common::kFormatFloat;
  details.format.channels = 2;
  details.format.sample_rate = 11025;
  details.format.bits_per_sample = 64;
  details.format.block_align = 16;
  // With the format cleared and a problem set, the format cell gives the system's reason instead.
  FileDetails loop = details;
  loop.format = {};
  loop.problem = common::Status::FromError(ELOOP);
  const FolderEntry file{"strings.wav", false};
  const ListColumn& format = ListColumns()[2];
  ASSERT_EQ(std::string(format.name), "format");
  // Each width sits at or near a limit. The long form takes exactly 32 cells, so 31 forces the
  // short one, which takes 15. At 14 the last word gives way to a space and an ellipsis, 13 cells.
  // At 8 there is no room for that space, so the ellipsis touches the word. "Too many levels of"
  // is 18 long and just fits 20 with its ellipsis; at 16 even "Too many levels" would need 17.
  const struct {
    const FileDetails* details;
    int width;
    const wchar_t* shown;
  } cases[] = {
      {&details, 32, L"11.025 kHz  stereo  float 64-bit"},
      {&details, 31, L"11.025k 2ch f64"},
      {&details, 15, L"11.025k 2ch f64"},
      {&details, 14, L"11.025k 2ch \u2026"},
      {&details, 8, L"11.025k\u2026"},
      {&loop, 40, L"Too many levels of symbolic links"},
      {&loop, 20, L"Too many levels of \u2026"},
      {&loop, 16, L"Too many \u2026"},
  };
  for (const auto& c : cases) {
    const std::wstring shown =
        posix_dialog::terminal::FitCell(format, format.cell(file, *c.details, false), c.width).text;
    EXPECT_EQ(shown, c.shown) << c.width;
  }
  std::setlocale(LC_CTYPE, "C");
}

// The header of the column the rows are sorted by says which way; a
// format sorts nothing.
TEST(ListColumnsTest, HeadersMarkTheSort) {
  using posix_dialog::SortKey;
  using posix_dialog::SortOrder;
  using posix_dialog::terminal::HeaderText;
  const std::vector<ListColumn>& columns = ListColumns();
  // Without UTF-8 the arrows give way to "^" and "v". The C locale exists everywhere, so that half
  // is run even where C.UTF-8 is missing.
  for (const char* locale : {"C.UTF-8", "C"}) {
    if (std::setlocale(LC_CTYPE, locale) == nullptr) continue;
    const bool arrows = std::string(locale) != "C";
    // A default SortOrder sorts by name, ascending; true as the second member turns the mark
    // downwards.
    EXPECT_EQ(HeaderText(columns[0], SortOrder{}).text, arrows ? L"Name \u25B2" : L"Name ^");
    EXPECT_EQ(HeaderText(columns[3], {SortKey::kSize, true}).text,
              arrows ? L"Size \u25BC" : L"Size v");
    EXPECT_EQ(HeaderText(columns[0], {SortKey::kSize, true}).text, L"Name");
    EXPECT_EQ(HeaderText(columns[2], {SortKey::kLength, false}).text, L"Format");
  }
  std::setlocale(LC_CTYPE, "C");
  // Compares addresses, so the lookup has to return the element of the shared list itself, not a
  // copy.
  EXPECT_EQ(posix_dialog::terminal::ColumnSortingBy(SortKey::kLength), &columns[1]);
}

// Rows that are no sound are muted; rows not yet read are not.
TEST(ListColumnsTest, RowKinds) {
  using posix_dialog::terminal::KindOfRow;
  using posix_dialog::terminal::RowKind;
  FileDetails wave;
  wave.kind = common::FileFacts::kRegular;
  wave.format.valid = true;
  FileDetails not_wave = wave;
  not_wave.format.valid = false;
  // Keeps a valid format, so the problem alone has to mute the row.
  FileDetails unreadable = wave;
  unreadable.problem = common::Status::FromError(EACCES);
  FileDetails broken;
  broken.kind = common::FileFacts::kBrokenLink;
  const FolderEntry file{"a.wav", false};
  // A folder is recognised from its entry alone, with no details needed.
  EXPECT_EQ(KindOfRow({"sub", true}, std::nullopt), RowKind::kFolder);
  EXPECT_EQ(KindOfRow(file, std::nullopt), RowKind::kFile);
  EXPECT_EQ(KindOfRow(file, wave), RowKind::kFile);
  for (const FileDetails& muted : {not_wave, unreadable, broken})
    EXPECT_EQ(KindOfRow(file, muted), RowKind::kMuted);
}

}  // namespace
