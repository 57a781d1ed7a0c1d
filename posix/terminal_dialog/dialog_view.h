// Drawing of the terminal Open dialog with ncursesw, on the current screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialog_model.h"
#include "file_details.h"

namespace terminal_dialog {

struct DialogLabels {
  std::string title;
  std::string file_type;  // the description of the selected file type
};

// The details loaded so far for an entry of the current folder, if any.
using DetailsLookup = std::function<std::optional<FileDetails>(const FolderEntry& entry)>;

// List rows that fit a screen of `lines` lines (at least 1).
int ListRows(int lines);

// True when a screen of `columns` columns has room for the preview pane.
bool PreviewFits(int columns);

// Redraws the whole dialog and leaves the cursor in the name field. Every
// name and message goes through DisplayText first.
void DrawDialog(const DialogModel& model, const DialogLabels& labels, const DetailsLookup& details);

}  // namespace terminal_dialog
