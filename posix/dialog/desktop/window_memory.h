// What the window remembers between runs, in the usual per-user place
// ($XDG_STATE_HOME/wavepick/desktop.ini, by default under
// ~/.local/state): its size, and the folder last shown, where a request
// that names no folder starts.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace posix_dialog::desktop {

struct WindowMemory {
  int width = 0;  // 0: none remembered
  int height = 0;
  std::string folder;  // empty: none remembered
};

// The file it is kept in.
std::string WindowMemoryPath();

// Reads what was remembered; nothing remembered for a missing or unreadable
// file. Touches the file system: for a worker.
WindowMemory ReadWindowMemory(const std::string& path);

// Writes `memory` (the folder as bytes, escaped as the file wants).
// Returns false when it could not. Touches the file system: for a worker.
bool WriteWindowMemory(const std::string& path, const WindowMemory& memory);

}  // namespace posix_dialog::desktop
