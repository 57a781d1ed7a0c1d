// Screen layout, top to bottom: title, folder, column headers, list (with
// details columns, and the preview pane on its right when there is room), a
// rule with the position, name field, file type, buttons, message, key hints.
#include "terminal/view/dialog_view.h"

#include <curses.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/list/list_activity.h"
#include "core/support/words.h"
#include "i18n.h"
#include "terminal/keys/key_table.h"
#include "terminal/view/display_text.h"
#include "terminal/view/list_columns.h"
#include "terminal/view/palette.h"
#include "terminal/view/preview_pane.h"
#include "terminal/view/screen_text.h"
#include "wave/wave_words.h"
#include "words/numbers.h"

namespace posix_dialog::terminal {
namespace {

constexpr int kFixedRows = 9;  // every row but the list's
constexpr int kMinColumns = 30;
constexpr int kPreviewColumns = 38;
constexpr int kPreviewMinScreen = 100;

constexpr int kListTop = 3;
constexpr int kButtonGap = 2;

// The dialog's own words, which take as many columns as their language
// needs: labels and buttons are laid out by their width on screen.
struct Words {
  std::string look_in = _("Look in:");
  std::string file_name = _("File name:");
  std::string file_type = _("Files of type:");
  std::string open = std::string("[ ") + _("Open") + " ]";
  std::string cancel = std::string("[ ") + _("Cancel") + " ]";
  int label_columns = std::max(PlainWidth(file_name), PlainWidth(file_type)) + 1;
  int open_columns = PlainWidth(open);
  int cancel_columns = PlainWidth(cancel);
};

// Made once the dialog runs, in the user's language.
const Words& DialogWords() {
  static const Words words;
  return words;
}

// The dialog's own words: a translation longer than its room shows that it
// is cut, as a message does.
void PutWords(int y, int x, const std::string& text, int columns, attr_t look = A_NORMAL) {
  PutShown(y, x, FitMessage(PlainText(text), columns), columns, look);
}

void PutRight(int y, int right, const std::string& text) {
  const int width = PlainWidth(text);
  PutWords(y, std::max(0, right - width), text, width);
}

// A cell in its column, cut as the column says: text on the left starts
// where the column starts; text on the right ends where it ends.
void PutCell(int y, const PlacedColumn& place, const ListCell& cell, attr_t look) {
  if (cell.text.empty()) return;
  const ShownText fitted = FitCell(*place.column, cell, place.width);
  const int x = place.column->align == ListColumn::kLeft
                    ? place.x
                    : place.x + place.width - DisplayWidth(fitted);
  PutShown(y, x, fitted, place.width, look);
}

void DrawRow(int y, int width, const std::vector<PlacedColumn>& columns, const FolderEntry& entry,
             bool selected, bool twin, const DetailsLookup& details) {
  const std::optional<common::FileDetails> found = entry.is_folder ? std::nullopt : details(entry);
  const RowKind kind = KindOfRow(entry, found);
  const Look row_look = kind == RowKind::kMuted ? Look::kMuted : Look::kPlain;
  if (selected) {
    attrset(static_cast<int>(LookOf(Look::kSelection)));
    mvhline(y, 0, ' ', width);
    attrset(A_NORMAL);
  }
  for (const PlacedColumn& place : columns) {
    const ListCell cell = place.column->cell(entry, found, twin);
    const Look look = cell.folder ? Look::kFolder : row_look;
    PutCell(y, place, cell, selected ? OnSelection(look) : LookOf(look));
  }
}

void DrawHeader(int y, int width, const std::vector<PlacedColumn>& columns,
                const DialogModel& model) {
  const attr_t look = LookOf(Look::kHeader);
  attrset(static_cast<int>(look));
  mvhline(y, 0, ' ', width);
  attrset(A_NORMAL);
  for (const PlacedColumn& place : columns) {
    ListCell cell;
    cell.text = HeaderText(*place.column, model.list().shown_sort());
    PutCell(y, place, cell, look);
  }
  if (model.top() > 0) PutWords(y, 0, "^", 1, look);  // rows above
}

// The bottom rule: where the selection is, and whether rows lie below.
void DrawPosition(int y, int rows, const DialogModel& model) {
  mvhline(y, 0, ACS_HLINE, COLS);
  const FolderList& list = model.list();
  if (list.reading()) return;  // the message line says how far the read is
  const std::size_t count = list.size();
  std::string position = list.selected() >= 0 ? std::to_string(list.selected() + 1) : "-";
  position = " " + position + "/" + std::to_string(count) + " ";
  // TRANSLATORS: beside the list's position when rows lie below what shows.
  if (static_cast<std::size_t>(model.top() + rows) < count) position = _(" v more") + position;
  PutRight(y, COLS - 2, position);
}

// Whole hints only: a hint cut in the middle of a word says nothing. Each
// key's name is set apart from what it does.
void DrawHints(int y, int columns, bool editing, bool audition) {
  struct Part {
    std::string key;  // none for a state ("Audition on")
    std::string label;
  };
  std::vector<Part> parts;
  if (editing) {
    // TRANSLATORS: on the hint line, beside the keys Home/End: they move in the name.
    parts.push_back({KeyShortName(Key::kHome) + "/" + KeyShortName(Key::kEnd), _("name")});
  }
  if (audition) parts.push_back({"", _("Audition on")});
  static const std::vector<Hint> hints = Hints();
  for (const Hint& hint : hints) parts.push_back({hint.key, hint.label});
  int x = 1;
  for (const Part& part : parts) {
    const int key_width = PlainWidth(part.key);
    const int label_width = PlainWidth(part.label);
    const int width = key_width + (part.key.empty() ? 0 : 1) + label_width;
    if (x + width > columns + 1) break;
    if (!part.key.empty()) {
      PutWords(y, x, part.key, columns, LookOf(Look::kKeyName));
      x += key_width + 1;
    }
    PutWords(y, x, part.label, columns, LookOf(part.key.empty() ? Look::kInfo : Look::kKeyLabel));
    x += label_width + 2;
  }
}

// The F1 list as the frame shows it on a screen `columns` wide: each help
// line wrapped into rows; lines too long for the screen wrap under their
// help text.
struct HelpFrame {
  int width = 0;
  int inner = 0;
  std::vector<std::vector<std::string>> rows;  // per help line
  int height = 0;                              // the frame's, borders included
};

HelpFrame LayOutHelp(int lines, int columns) {
  static const std::vector<HelpLine> text = HelpLines();
  HelpFrame frame;
  // The keys' names in a column as wide as the widest, then the help.
  int names_width = 0;
  for (const HelpLine& line : text) names_width = std::max(names_width, PlainWidth(line.keys));
  const int help_column = names_width + 2;
  int widest = 0;
  for (const HelpLine& line : text) {
    widest = std::max(widest, help_column + PlainWidth(line.help));
  }
  frame.width = std::min(widest + 4, columns);
  frame.inner = std::max(1, frame.width - 4);
  // Wrapped lines start under the help texts; where that leaves them too
  // little room, each key's names go on a line of their own, its help under
  // them.
  const bool stacked = frame.inner - help_column < 24;
  int total = 0;
  for (const HelpLine& line : text) {
    std::vector<std::string> parts;
    if (stacked) {
      parts = WrapText(line.keys, frame.inner, 2);
      for (std::string& part : WrapText("  " + line.help, frame.inner, 2))
        parts.push_back(std::move(part));
    } else {
      const std::string padded =
          line.keys +
          std::string(static_cast<std::size_t>(help_column - PlainWidth(line.keys)), ' ') +
          line.help;
      parts = WrapText(padded, frame.inner, help_column);
    }
    total += static_cast<int>(parts.size());
    frame.rows.push_back(std::move(parts));
  }
  frame.height = std::min(total + 2, lines);
  return frame;
}

// The F1 list in a frame over the dialog, from the model's first line on.
void DrawHelp(std::size_t first) {
  const HelpFrame frame = LayOutHelp(LINES, COLS);
  std::vector<std::string> shown;
  for (std::size_t i = first; i < frame.rows.size(); ++i) {
    for (const std::string& part : frame.rows[i]) shown.push_back(part);
  }
  const int width = frame.width;
  const int height = frame.height;
  const int rows = height - 2;
  const bool below = static_cast<int>(shown.size()) > rows;
  const int top = std::max(0, (LINES - height) / 2);
  const int left = std::max(0, (COLS - width) / 2);
  for (int y = top; y < top + height; ++y) mvhline(y, left, ' ', width);
  mvhline(top, left + 1, ACS_HLINE, width - 2);
  mvhline(top + height - 1, left + 1, ACS_HLINE, width - 2);
  mvvline(top + 1, left, ACS_VLINE, height - 2);
  mvvline(top + 1, left + width - 1, ACS_VLINE, height - 2);
  mvaddch(top, left, ACS_ULCORNER);
  mvaddch(top, left + width - 1, ACS_URCORNER);
  mvaddch(top + height - 1, left, ACS_LLCORNER);
  mvaddch(top + height - 1, left + width - 1, ACS_LRCORNER);
  PutWords(top, left + 2,
           " " +
               // TRANSLATORS: the key list's title; %1$s and %2$s are keys (F1, Esc).
               Fill(_("Keys (%1$s or %2$s: close)"),
                    {KeyShortName(Key::kHelp), KeyShortName(Key::kEscape)}) +
               " ",
           width - 4, A_BOLD);
  for (int row = 0; row < rows && row < static_cast<int>(shown.size()); ++row) {
    PutWords(top + 1 + row, left + 2, shown[static_cast<std::size_t>(row)], frame.inner);
  }
  if (first > 0 || below) {
    const std::string up = KeyShortName(Key::kUp);
    const std::string down = KeyShortName(Key::kDown);
    const std::string keys = first > 0 && below ? up + ", " + down : below ? down : up;
    // TRANSLATORS: %s names keys (Up, Down) that show more of the key list.
    PutWords(top + height - 1, left + 2, " " + Fill(_("%s: more"), {keys}) + " ", width - 4);
  }
}

// What Ctrl-P did, on a screen `columns` wide, too narrow for the pane.
std::string PreviewNoteText(DialogModel::PreviewNote note, int columns) {
  const std::string needed = std::to_string(kPreviewMinScreen);
  const std::string here = std::to_string(columns);
  const std::string key = KeyShortName(Key::kTogglePreview);
  switch (note) {
    case DialogModel::PreviewNote::kWhyNone:
      // TRANSLATORS: %1$s and %2$s are numbers of columns, %3$s the key.
      return Fill(_("The preview needs %1$s columns (here %2$s): it shows once wider; %3$s again: "
                    "off"),
                  {needed, here, key});
    case DialogModel::PreviewNote::kOff:
      // TRANSLATORS: %s is the key.
      return Fill(_("Preview off: it stays off when the terminal is wider (%s: on)"), {key});
    case DialogModel::PreviewNote::kOn:
      // TRANSLATORS: %1$s and %2$s are numbers of columns.
      return Fill(_("Preview on: it shows once the terminal has %1$s columns (here %2$s)"),
                  {needed, here});
    case DialogModel::PreviewNote::kNone: break;
  }
  return "";
}

// The message line: the model's message in its tone; else how far a read
// or a sort has come.
void DrawMessage(int y, int columns, const DialogModel& model) {
  const FolderList& list = model.list();
  if (model.preview_note() != DialogModel::PreviewNote::kNone && !PreviewFits(COLS)) {
    PutWords(y, 1, PreviewNoteText(model.preview_note(), COLS), columns, LookOf(Look::kInfo));
    return;
  }
  if (const std::string busy = ListActivityText(list); model.message().empty() && !busy.empty()) {
    PutWords(y, 1, busy, columns, LookOf(Look::kInfo));
    return;
  }
  static constexpr Look kLooks[] = {Look::kInfo, Look::kWarning, Look::kRefusal};
  PutShown(y, 1, FitMessage(DisplayText(model.message()), columns), columns,
           LookOf(kLooks[static_cast<int>(model.tone())]));
}

void DrawTooSmall() {
  PutWords(0, 0, _("Terminal too small"), COLS);
  // TRANSLATORS: %s is the key (Esc).
  PutWords(1, 0, Fill(_("%s: cancel"), {KeyShortName(Key::kEscape)}), COLS);
}

// The visible part of the name around the cursor, its marked part (a
// completion, or a name taken from the list) in reverse; returns the cursor
// column.
int DrawNameField(int y, int x, const DialogModel& model, int columns) {
  const std::string& name = model.name();
  const std::size_t mark = std::min(model.mark(), name.size());
  const std::size_t cursor = model.cursor();
  // The end of the text before the cursor that fits, found from the end in
  // one pass: a long name costs no more than its length.
  const ShownText before = KeepEnd(DisplayText(name.substr(0, cursor)), columns - 1);
  const int cursor_column = x + DisplayWidth(before);
  // Marks start at or after the cursor (completion) or at 0 (from the list).
  const ShownText plain =
      mark >= cursor ? DisplayText(name.substr(cursor, mark - cursor)) : ShownText();
  const ShownText marked = DisplayText(name.substr(std::max(mark, cursor)));
  PutShown(y, x, before, columns, mark < cursor && !before.empty() ? A_REVERSE : A_NORMAL);
  int used = DisplayWidth(before);
  PutShown(y, x + used, plain, columns - used);
  used += DisplayWidth(plain);
  PutShown(y, x + used, marked, columns - used,
           mark != std::string::npos && mark < name.size() ? A_REVERSE : A_NORMAL);
  return cursor_column;
}

}  // namespace

int ListRows(int lines) { return std::max(1, lines - kFixedRows); }

HelpPaging PageHelp(int lines, int columns) {
  const HelpFrame frame = LayOutHelp(lines, columns);
  const int rows = std::max(1, frame.height - 2);
  // The last first line from which the rest fills the frame: scrolling
  // further would only show blank rows.
  HelpPaging paging;
  int below = 0;
  paging.last_top = frame.rows.size();
  while (paging.last_top > 0 &&
         below + static_cast<int>(frame.rows[paging.last_top - 1].size()) <= rows) {
    below += static_cast<int>(frame.rows[--paging.last_top].size());
  }
  // A page: as many help lines as the frame's rows hold, at least one.
  int taken = 0;
  paging.page = 0;
  for (const std::vector<std::string>& line : frame.rows) {
    if (taken + static_cast<int>(line.size()) > rows) break;
    taken += static_cast<int>(line.size());
    ++paging.page;
  }
  paging.page = std::max<std::size_t>(1, paging.page);
  return paging;
}

bool PreviewFits(int columns) { return columns >= kPreviewMinScreen; }

// Where the parts of the dialog go on a screen of `lines` by `columns`: one
// answer for drawing and for the mouse.
struct Layout {
  int rows;          // list rows
  bool preview;      // the preview pane shows
  int list_width;    // columns of the list, left of the pane
  int field_row;     // the File name field's row
  int buttons_row;   // the row of [ Open ] and [ Cancel ]
  int buttons_left;  // where [ Open ] starts
};

Layout LayOut(int lines, int columns, const DialogModel& model) {
  const Words& words = DialogWords();
  Layout layout;
  layout.rows = ListRows(lines);
  layout.preview = model.show_preview() && PreviewFits(columns);
  layout.list_width = layout.preview ? columns - kPreviewColumns - 1 : columns;
  layout.field_row = kListTop + layout.rows + 1;
  layout.buttons_row = layout.field_row + 2;
  layout.buttons_left =
      std::max(1, columns - words.open_columns - kButtonGap - words.cancel_columns - 2);
  return layout;
}

Hit HitTest(int y, int x, int lines, int columns, const DialogModel& model) {
  if (lines < kFixedRows + 1 || columns < kMinColumns || model.show_help())
    return {Hit::kNothing, 0};
  const Layout layout = LayOut(lines, columns, model);
  if (y == kListTop - 1 && x < layout.list_width) {
    const std::vector<ListColumn>& all = ListColumns();
    for (const PlacedColumn& place : LayOutColumns(layout.list_width)) {
      if (x < place.x || x >= place.x + place.width || !place.column->sort) continue;
      return {Hit::kHeader, static_cast<std::size_t>(place.column - all.data())};
    }
    return {Hit::kNothing, 0};
  }
  if (y >= kListTop && y < kListTop + layout.rows && x < layout.list_width) {
    const std::size_t index = static_cast<std::size_t>(model.top() + y - kListTop);
    if (index < model.list().size()) return {Hit::kListRow, index};
    return {Hit::kNothing, 0};
  }
  if (y != layout.buttons_row) return {Hit::kNothing, 0};
  const Words& words = DialogWords();
  const int open = layout.buttons_left;
  const int cancel = open + words.open_columns + kButtonGap;
  if (x >= open && x < open + words.open_columns) return {Hit::kOpen, 0};
  if (x >= cancel && x < cancel + words.cancel_columns) return {Hit::kCancel, 0};
  return {Hit::kNothing, 0};
}

void DrawDialog(const DialogModel& model, const DialogLabels& labels,
                const DetailsLookup& details) {
  erase();
  if (LINES < kFixedRows + 1 || COLS < kMinColumns) {
    DrawTooSmall();
    refresh();
    return;
  }
  const Layout layout = LayOut(LINES, COLS, model);
  const FolderList& list = model.list();
  const int rows = layout.rows;
  const bool preview = layout.preview;
  const int list_width = layout.list_width;

  const Words& words = DialogWords();
  PutShown(0, 1, DisplayText(labels.title), COLS - 2, A_BOLD);
  PutWords(1, 1, words.look_in, COLS - 1);
  const int folder_x = std::min(COLS - 2, 2 + PlainWidth(words.look_in));
  PutShown(1, folder_x, ElideStart(DisplayText(list.folder()), COLS - folder_x - 1),
           COLS - folder_x - 1);

  const std::vector<PlacedColumn> columns = LayOutColumns(list_width);
  DrawHeader(kListTop - 1, list_width, columns, model);
  for (int row = 0; row < rows; ++row) {
    const std::size_t index = static_cast<std::size_t>(model.top() + row);
    if (index >= list.size()) break;
    DrawRow(kListTop + row, list_width, columns, list.row(index),
            static_cast<int>(index) == list.selected(), list.IsTwin(index), details);
  }
  // An empty list says why: the folder's problem (once the message line no
  // longer says it), else that nothing matches.
  if (list.size() == 0 && !list.reading()) {
    if (list.problem().empty()) {
      PutWords(kListTop, 2, _("(no matching files)"), list_width - 3);
    } else if (model.message() != list.problem()) {
      PutShown(kListTop, 2, FitMessage(DisplayText(list.problem()), list_width - 3), list_width - 3,
               LookOf(Look::kRefusal));
    }
  }
  if (preview) {
    const FolderEntry* entry =
        list.selected() >= 0 ? &list.row(static_cast<std::size_t>(list.selected())) : nullptr;
    PreviewPlay play;
    play.playing = entry != nullptr && !labels.playing.empty() && labels.playing == entry->name;
    play.position = labels.play_position;
    DrawPreview(kListTop - 1, list_width + 1, rows + 1, kPreviewColumns - 1, entry,
                entry != nullptr && !entry->is_folder ? details(*entry) : std::nullopt, play);
  }
  DrawPosition(kListTop + rows, rows, model);

  const int field_row = layout.field_row;
  // Labels keep a third of the screen at most: a long translation is cut,
  // marked, before the field it names.
  const int label_columns = std::min(words.label_columns, std::max(8, COLS / 3));
  PutShown(field_row, 1, FitMessage(PlainText(words.file_name), label_columns - 1), label_columns);
  PutShown(field_row + 1, 1, FitMessage(PlainText(words.file_type), label_columns - 1),
           label_columns);
  // Dot entries shown (Ctrl-T) are part of what the list shows, so they are
  // said beside the type, which gives way to the note when both do not fit.
  const int type_columns = COLS - label_columns - 2;
  const ShownText hidden_note =
      list.filter().show_hidden ? PlainText(std::string("  ") + _("+ dot entries")) : ShownText();
  ShownText type = ElideMiddle(DisplayText(model.type_label()),
                               std::max(1, type_columns - DisplayWidth(hidden_note)));
  type.Append(hidden_note);
  PutShown(field_row + 1, label_columns + 1, type, type_columns);
  PutWords(layout.buttons_row, layout.buttons_left,
           words.open + std::string(kButtonGap, ' ') + words.cancel, COLS - 1);
  DrawMessage(field_row + 3, COLS - 2, model);
  DrawHints(field_row + 4, COLS - 2, model.editing(), labels.audition);

  const int cursor = DrawNameField(field_row, label_columns + 1, model, COLS - label_columns - 2);
  if (model.show_help()) {
    DrawHelp(model.help_top());
    curs_set(0);
  } else {
    curs_set(1);
  }
  move(field_row, cursor);
  refresh();
}

}  // namespace posix_dialog::terminal
