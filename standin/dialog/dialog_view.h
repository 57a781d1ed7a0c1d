// Drawing of the terminal Open dialog with ncursesw, on the current screen.
#pragma once

#include <string>

#include "dialog_model.h"

namespace standin {

struct DialogLabels {
  std::string title;
  std::string file_type;  // the description of the selected file type
};

// List rows that fit a screen of `lines` lines (at least 1).
int ListRows(int lines);

// Redraws the whole dialog and leaves the cursor in the name field. Every
// name and message goes through DisplayText first.
void DrawDialog(const DialogModel& model, const DialogLabels& labels);

}  // namespace standin
