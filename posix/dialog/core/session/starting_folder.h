// Where an Open dialog starts, and what "~" stands for, whichever
// front-end shows it.
#pragma once

#include <memory>
#include <string>

#include "core/support/wakeup.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

// The request's folder text (lpstrInitialDir), its %NAME% references
// expanded from the environment, when it names a folder; else the current
// folder. Touches the file system: run it on a worker.
std::string StartingFolder(const std::string& initial_dir);

// StartingFolder of `initial_dir` on a worker that signals `wakeup`.
std::unique_ptr<BackgroundCall<std::string>> FindStartingFolder(const std::string& initial_dir,
                                                                WakeupPtr wakeup);

// What a leading "~" stands for: $HOME, or, when that is unset or empty,
// the home the password database gives the user, as shells do; "/" when
// neither says.
std::string HomeFolder();

}  // namespace posix_dialog
