// Drawing of the terminal Open dialog with ncursesw, on the current screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "terminal/model/dialog_model.h"
#include "wave/file_details.h"

namespace posix_dialog::terminal {

struct DialogLabels {
  std::string title;
  // Sound: the file that plays (empty when none), how far (0..1), and
  // whether each file the user settles on plays.
  std::string playing;
  double play_position = 0.0;
  bool audition = false;
};

// What a mouse click at a screen cell lands on.
struct Hit {
  enum Kind { kNothing, kListRow, kHeader, kOpen, kCancel } kind;
  // For kListRow: an index into the model's visible entries; for kHeader:
  // into ListColumns(), a column that sorts.
  std::size_t row;
};

// The details loaded so far for an entry of the current folder, if any.
using DetailsLookup = std::function<std::optional<common::FileDetails>(const FolderEntry& entry)>;

// List rows that fit a screen of `lines` lines (at least 1).
int ListRows(int lines);

// How the F1 list scrolls on a screen of `lines` by `columns`: help lines
// a page, and the first line of its last full page.
struct HelpPaging {
  std::size_t page = 1;
  std::size_t last_top = 0;
};
HelpPaging PageHelp(int lines, int columns);

// True when a screen of `columns` columns has room for the preview pane.
bool PreviewFits(int columns);

// What the cell at row `y`, column `x` of a `lines` by `columns` screen
// shows, as DrawDialog lays it out.
Hit HitTest(int y, int x, int lines, int columns, const DialogModel& model);

// Redraws the whole dialog and leaves the cursor in the name field. Every
// name and message goes through DisplayText first.
void DrawDialog(const DialogModel& model, const DialogLabels& labels, const DetailsLookup& details);

}  // namespace posix_dialog::terminal
