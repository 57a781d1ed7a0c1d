// Screen layout, top to bottom: title, folder, list between two rules,
// name field, file type, buttons, message, key hints.
#include "dialog_view.h"

#include <curses.h>

#include <algorithm>

#include "display_text.h"

namespace standin {
namespace {

// Title, folder, two rules, name field, file type, buttons, message and hints. A 24-line screen
// leaves 15 list rows, and the hints land on row 23, the last one. Adding a row to DrawDialog
// means raising this too.
constexpr int kFixedRows = 9;  // every row but the list's
constexpr int kMinColumns = 30;
constexpr int kLabelColumns = 15;  // "Files of type: "

const char kHints[] = "Arrows PgUp PgDn: move  Enter: open  Bksp: up  ^T: hidden  Esc: cancel";

// The width limit counts screen columns, while the count passed to curses is in wide characters,
// so the text must be cut by FitToWidth first.
void PutText(int y, int x, const std::wstring& text, int columns) {
  if (columns <= 0) return;
  const std::wstring fitted = FitToWidth(text, columns);
  mvaddnwstr(y, x, fitted.c_str(), static_cast<int>(fitted.size()));
}

// Widens byte by byte, which is right only for ASCII literals; names and messages need DisplayText
// and PutText.
void PutAscii(int y, int x, const std::string& text, int columns) {
  PutText(y, x, std::wstring(text.begin(), text.end()), columns);
}

void DrawTooSmall() {
  PutAscii(0, 0, "Terminal too small", COLS);
  PutAscii(1, 0, "Esc: cancel", COLS);
}

// The visible part of the name around the cursor; returns the cursor column.
int DrawNameField(int y, int x, const DialogModel& model, int columns) {
  std::wstring before = DisplayText(model.name().substr(0, model.cursor()));
  const std::wstring after = DisplayText(model.name().substr(model.cursor()));
  while (!before.empty() && DisplayWidth(before) > columns - 1) before.erase(0, 1);
  // Dropping characters from the left kept `before` within columns - 1, so the cursor stays inside
  // the field. With 80 columns the field starts at 16 and is 63 wide: 70 narrow characters before
  // the cursor shrink to 62, putting it at 78.
  const int cursor_column = x + DisplayWidth(before);
  PutText(y, x, before + after, columns);
  return cursor_column;
}

}  // namespace

int ListRows(int lines) { return std::max(1, lines - kFixedRows); }

void DrawDialog(const DialogModel& model, const DialogLabels& labels) {
  erase();
  if (LINES < kFixedRows + 1 || COLS < kMinColumns) {
    DrawTooSmall();
    refresh();
    return;
  }
  const int rows = ListRows(LINES);

  attron(A_BOLD);
  PutText(0, 1, DisplayText(labels.title), COLS - 2);
  attroff(A_BOLD);
  PutAscii(1, 1, "Look in: ", COLS - 1);
  PutText(1, 10, DisplayText(model.folder()), COLS - 11);

  mvhline(2, 0, ACS_HLINE, COLS);
  for (int row = 0; row < rows; ++row) {
    const std::size_t index = static_cast<std::size_t>(model.top() + row);
    // A short list leaves its remaining rows blank, as erase() cleared them.
    if (index >= model.visible_count()) break;
    const FolderEntry& entry = model.visible(index);
    std::wstring text = DisplayText(entry.name);
    if (entry.is_folder) text += L'/';
    const bool selected = static_cast<int>(index) == model.selected();
    if (selected) {
      attron(A_REVERSE);
      // Paints the reverse bar across the full row; it must come before the text, which it would
      // otherwise overwrite.
      mvhline(3 + row, 0, ' ', COLS);
    }
    if (entry.is_folder) attron(A_BOLD);
    PutText(3 + row, 2, text, COLS - 3);
    attroff(A_BOLD | A_REVERSE);
  }
  if (model.visible_count() == 0) PutAscii(3, 2, "(no matching files)", COLS - 3);
  mvhline(3 + rows, 0, ACS_HLINE, COLS);

  const int field_row = 4 + rows;
  PutAscii(field_row, 1, "File name:", kLabelColumns);
  PutAscii(field_row + 1, 1, "Files of type:", kLabelColumns);
  PutText(field_row + 1, kLabelColumns + 1, DisplayText(labels.file_type), COLS - kLabelColumns - 2);
  PutAscii(field_row + 2, std::max(1, COLS - 22), "[ Open ]  [ Cancel ]", COLS - 1);
  attron(A_BOLD);
  PutText(field_row + 3, 1, DisplayText(model.message()), COLS - 2);
  attroff(A_BOLD);
  attron(A_DIM);
  PutAscii(field_row + 4, 1, kHints, COLS - 2);
  attroff(A_DIM);

  // Drawn last, because each text output moves the cursor that must end up in this field.
  const int cursor = DrawNameField(field_row, kLabelColumns + 1, model, COLS - kLabelColumns - 2);
  move(field_row, cursor);
  refresh();
}

}  // namespace standin
