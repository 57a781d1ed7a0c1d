// Where an Open dialog starts, whichever front-end shows it.
#pragma once

#include <string>

namespace posix_dialog {

// The request's folder text (lpstrInitialDir), its %NAME% references
// expanded from the environment, when it names a folder; else the current
// folder. Touches the file system: run it on a worker.
std::string StartingFolder(const std::string& initial_dir);

// The current folder, or "/" when the system cannot say.
std::string CurrentFolder();

// What a leading "~" stands for: $HOME, else "/".
std::string HomeFolder();

}  // namespace posix_dialog
