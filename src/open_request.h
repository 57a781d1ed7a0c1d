// The Open dialog request for one WAVE file.
#pragma once

#include "platform.h"

// Fills `request` for the WAVE Open dialog: every byte zeroed, then title,
// filter, starting folder, flags, default extension, FileOkHook and the
// preview's template (in the program's own module) set, with `file`
// (emptied) as the name buffer. Uses constants only; cannot fail.
void FillOpenRequest(OPENFILENAMEA* request, char (&file)[MAX_PATH]);
