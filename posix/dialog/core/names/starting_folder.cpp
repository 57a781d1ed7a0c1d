// The starting folder: the request's text expanded, or the current folder.
#include "core/names/starting_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/folders/folder_listing.h"
#include "core/names/path_text.h"

namespace posix_dialog {
namespace {

// Chooses the folder a dialog starts in, falling back to the current folder when the request's
// text is empty or names no folder. StartingFolder expands the text, resolves it and probes the
// result before using it. FindStartingFolder hands that work to a BackgroundCall.
std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    // ERANGE means the path did not fit, so the next try has twice the room: 4096 bytes, then
    // 8192.
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace

std::string StartingFolder(const std::string& initial_dir) {
  const std::string current = CurrentFolder();
  if (initial_dir.empty()) return current;
  const std::string expanded = ExpandFolderText(
      initial_dir, [](const std::string& name) { return std::getenv(name.c_str()); });
  // Relative text counts from the current folder: "sub" in "/a" gives "/a/sub".
  const std::string folder = ResolveName(current, expanded, "");
  return ProbePath(folder) == PathKind::kFolder ? folder : current;
}

std::unique_ptr<BackgroundCall<std::string>> FindStartingFolder(const std::string& initial_dir,
                                                                WakeupPtr wakeup) {
  return std::make_unique<BackgroundCall<std::string>>(
      [initial_dir] { return StartingFolder(initial_dir); }, std::move(wakeup));
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "/";
}

}  // namespace posix_dialog
