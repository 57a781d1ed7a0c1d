// A picked file goes to the desktop's recent files, as a file picked in any
// desktop program does; a refused name never does.
#pragma once

#include <string>

namespace posix_dialog::desktop {

// Adds `path` (absolute) to the desktop's recent files as a WAVE file and
// waits, half a second at most, until the list is written: the program
// ends soon after, and a write left for later would be lost.
void AddRecentPick(const std::string& path);

}  // namespace posix_dialog::desktop
