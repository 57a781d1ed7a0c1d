// Screen layout, top to bottom: title, folder, list (with details columns,
// and the preview pane on its right when there is room) between two rules,
// name field, file type, buttons, message, key hints.
#include "dialog_view.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "display_text.h"

namespace terminal_dialog {
namespace {

// Paints the whole dialog into the curses buffer from a read-only model, then sends it out with
// one refresh. DrawDialog takes the screen size from LINES and COLS, divides it between list and
// preview, and hands each part its position and width. Names and labels go through PutText, which
// cuts them to a column count, so a long name cannot run into the next column. Details come from a
// lookup that may have nothing yet; a placeholder then stands in. Scrolling and selection must be
// settled in the model before the call.
constexpr int kFixedRows = 9;  // every row but the list's
constexpr int kMinColumns = 30;
constexpr int kLabelColumns = 15;  // "Files of type: "
constexpr int kPreviewColumns = 38;
constexpr int kPreviewMinScreen = 100;
constexpr int kSizeColumns = 9;
constexpr int kTimeColumns = 17;
constexpr int kWaveColumns = 36;
constexpr int kMaxWaveRows = 8;

const char kHints[] =
    "Up/Dn/PgUp/PgDn move  Enter open  Bksp up  ^T hidden  ^P preview  Esc cancel";

void PutText(int y, int x, const std::wstring& text, int columns) {
  if (columns <= 0) return;
  // FitToWidth counts screen columns but mvaddnwstr counts wide characters. The two differ for
  // double-width characters, so the length passed on is that of the fitted string.
  const std::wstring fitted = FitToWidth(text, columns);
  mvaddnwstr(y, x, fitted.c_str(), static_cast<int>(fitted.size()));
}

// Turns each byte into one wide character, which is right only for ASCII; a multibyte character
// would come apart.
void PutAscii(int y, int x, const std::string& text, int columns) {
  PutText(y, x, std::wstring(text.begin(), text.end()), columns);
}

void PutRight(int y, int right, const std::string& text) {
  PutAscii(y, std::max(0, right - static_cast<int>(text.size())), text,
           static_cast<int>(text.size()));
}

std::string HumanSize(std::uint64_t bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  // Steps are of 1000, not 1024: 1536 bytes become 1.536 and print as "1.5 KB", while 999 stays
  // "999 B". The bound on unit keeps the index inside kUnits.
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

// Block characters where the locale can show them, ASCII elsewhere.
bool CanShowBlocks() { return ::wcwidth(L'\u2588') == 1; }

// One column per slice group: the loudest slice decides its height.
void DrawWaveform(int top, int left, int rows, int columns, const std::vector<float>& peaks) {
  if (peaks.empty() || rows <= 0 || columns <= 0) return;
  static const wchar_t kEighths[] = L" \u2581\u2582\u2583\u2584\u2585\u2586\u2587\u2588";
  static const wchar_t kAscii[] = L" ..::||##";
  const wchar_t* const steps = CanShowBlocks() ? kEighths : kAscii;
  for (int column = 0; column < columns; ++column) {
    const std::size_t first =
        peaks.size() * static_cast<std::size_t>(column) / static_cast<std::size_t>(columns);
    std::size_t last =
        peaks.size() * static_cast<std::size_t>(column + 1) / static_cast<std::size_t>(columns);
    // With fewer peaks than columns the range can be empty, and max_element would return its end;
    // neighbouring columns then share a peak.
    last = std::max(last, first + 1);
    const float peak = *std::max_element(peaks.begin() + static_cast<std::ptrdiff_t>(first),
                                         peaks.begin() + static_cast<std::ptrdiff_t>(last));
    // Height in eighths of a cell, rounded: a peak of 0.3 over 8 rows gives 19, drawn from the
    // bottom as two full cells and one of 3 eighths.
    int eighths = static_cast<int>(peak * static_cast<float>(rows * 8) + 0.5f);
    if (peak > 0.0f && eighths == 0) eighths = 1;  // quiet, not silent
    for (int row = rows - 1; row >= 0 && eighths > 0; --row) {
      const int here = std::min(8, eighths);
      const wchar_t cell[2] = {steps[here], L'\0'};
      mvaddnwstr(top + row, left + column, cell, 1);
      eighths -= here;
    }
  }
}

void DrawPreview(int top, int left, int rows, int columns, const DialogModel& model,
                 const DetailsLookup& details) {
  mvvline(top, left - 1, ACS_VLINE, rows);
  if (model.selected() < 0) return;
  const FolderEntry& entry = model.visible(static_cast<std::size_t>(model.selected()));
  attron(A_BOLD);
  PutText(top, left, DisplayText(entry.name), columns);
  attroff(A_BOLD);
  if (entry.is_folder) {
    PutAscii(top + 1, left, "Folder", columns);
    return;
  }
  const std::optional<FileDetails> found = details(entry);
  if (!found || !found->has_envelope) {
    PutAscii(top + 1, left, "Reading...", columns);
    return;
  }
  PutAscii(top + 1, left, found->problem.empty() ? found->wave : found->problem, columns);
  if (found->found)
    PutAscii(top + 2, left, HumanSize(found->size) + "  " + LocalTime(found->modified), columns);
  // Name, format, size line and a blank row come first. With 4 rows or fewer this is zero or
  // negative, and DrawWaveform draws nothing.
  const int wave_rows = std::min(kMaxWaveRows, rows - 4);
  DrawWaveform(top + 4, left, wave_rows, columns, found->envelope);
}

void DrawRow(int y, int width, const FolderEntry& entry, bool selected,
             const DetailsLookup& details) {
  // As the list widens, the wave column appears first, then size, then time. At 60 columns the
  // name keeps 60 - 3 - 37 = 20; at 95 it keeps 27.
  const bool show_wave = width >= 60;
  const bool show_size = width >= 75;
  const bool show_time = width >= 95;
  int name_columns = width - 3;
  if (show_wave) name_columns -= kWaveColumns + 1;
  if (show_size) name_columns -= kSizeColumns + 1;
  if (show_time) name_columns -= kTimeColumns + 1;

  // The row is filled first so that the highlight also covers the gaps between columns; reverse
  // stays on until the end of the row.
  if (selected) {
    attron(A_REVERSE);
    mvhline(y, 0, ' ', width);
  }
  std::wstring name = DisplayText(entry.name);
  if (entry.is_folder) {
    name += L'/';
    attron(A_BOLD);
  }
  PutText(y, 2, name, name_columns);
  attroff(A_BOLD);

  // Columns advance in the order size, time, wave, by the same widths taken off name_columns
  // above; the two must change together.
  int x = 2 + name_columns + 1;
  const std::optional<FileDetails> found = entry.is_folder ? std::nullopt : details(entry);
  if (show_size) {
    if (found && found->found && found->is_regular)
      PutRight(y, x + kSizeColumns, HumanSize(found->size));
    x += kSizeColumns + 1;
  }
  if (show_time) {
    if (found && found->found) PutAscii(y, x, LocalTime(found->modified), kTimeColumns);
    x += kTimeColumns + 1;
  }
  if (show_wave && !entry.is_folder) {
    std::string info = "...";
    if (found) info = found->problem.empty() ? found->wave : found->problem;
    PutAscii(y, x, info, kWaveColumns);
  }
  attroff(A_REVERSE);
}

void DrawTooSmall() {
  PutAscii(0, 0, "Terminal too small", COLS);
  PutAscii(1, 0, "Esc: cancel", COLS);
}

// The visible part of the name around the cursor; returns the cursor column.
int DrawNameField(int y, int x, const DialogModel& model, int columns) {
  // Split before conversion, because the cursor counts bytes, not screen columns. Characters are
  // then dropped from the left until the cursor has a cell: with 20 columns and 30 narrow
  // characters before it, 19 stay and it lands on x + 19.
  std::wstring before = DisplayText(model.name().substr(0, model.cursor()));
  const std::wstring after = DisplayText(model.name().substr(model.cursor()));
  while (!before.empty() && DisplayWidth(before) > columns - 1) before.erase(0, 1);
  const int cursor_column = x + DisplayWidth(before);
  PutText(y, x, before + after, columns);
  return cursor_column;
}

}  // namespace

// The main loop pages by this same number, so drawing and scrolling agree: 24 lines give 15 rows.
int ListRows(int lines) { return std::max(1, lines - kFixedRows); }

bool PreviewFits(int columns) { return columns >= kPreviewMinScreen; }

void DrawDialog(const DialogModel& model, const DialogLabels& labels,
                const DetailsLookup& details) {
  erase();
  if (LINES < kFixedRows + 1 || COLS < kMinColumns) {
    DrawTooSmall();
    refresh();
    return;
  }
  const int rows = ListRows(LINES);
  const bool preview = model.show_preview() && PreviewFits(COLS);
  // One column goes to the dividing line. At 100 columns the list gets 61, just enough for DrawRow
  // to keep the wave column.
  const int list_width = preview ? COLS - kPreviewColumns - 1 : COLS;

  attron(A_BOLD);
  PutText(0, 1, DisplayText(labels.title), COLS - 2);
  attroff(A_BOLD);
  PutAscii(1, 1, "Look in: ", COLS - 1);
  PutText(1, 10, DisplayText(model.folder()), COLS - 11);

  mvhline(2, 0, ACS_HLINE, COLS);
  for (int row = 0; row < rows; ++row) {
    const std::size_t index = static_cast<std::size_t>(model.top() + row);
    if (index >= model.visible_count()) break;
    DrawRow(3 + row, list_width, model.visible(index), static_cast<int>(index) == model.selected(),
            details);
  }
  if (model.visible_count() == 0) PutAscii(3, 2, "(no matching files)", list_width - 3);
  if (preview) DrawPreview(3, list_width + 1, rows, kPreviewColumns - 1, model, details);
  mvhline(3 + rows, 0, ACS_HLINE, COLS);

  const int field_row = 4 + rows;
  PutAscii(field_row, 1, "File name:", kLabelColumns);
  PutAscii(field_row + 1, 1, "Files of type:", kLabelColumns);
  PutText(field_row + 1, kLabelColumns + 1, DisplayText(labels.file_type),
          COLS - kLabelColumns - 2);
  PutAscii(field_row + 2, std::max(1, COLS - 22), "[ Open ]  [ Cancel ]", COLS - 1);
  attron(A_BOLD);
  PutText(field_row + 3, 1, DisplayText(model.message()), COLS - 2);
  attroff(A_BOLD);
  attron(A_DIM);
  PutAscii(field_row + 4, 1, kHints, COLS - 2);
  attroff(A_DIM);

  // Comes last because the terminal's cursor rests where the final move before refresh puts it.
  const int cursor = DrawNameField(field_row, kLabelColumns + 1, model, COLS - kLabelColumns - 2);
  move(field_row, cursor);
  refresh();
}

}  // namespace terminal_dialog
