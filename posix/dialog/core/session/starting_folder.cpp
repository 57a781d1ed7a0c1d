// The starting folder: the request's text expanded, or the current folder.
#include "core/session/starting_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/names/path_text.h"
#include "files/regular_file.h"

namespace posix_dialog {
namespace {

// Works out the folder a dialog opens in and the user's home, each with a fallback so that a path
// always results. The requested text is expanded, resolved against the current folder and kept
// only if it proves to be a folder. FindStartingFolder() does this on a worker, since the probe
// may stall.
std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // ERANGE means the path did not fit, so the buffer doubles: 4096, 8192 and so on. Other errors
  // give up with "/".
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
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
  const std::string folder = ResolveName(current, expanded, "");
  return common::ProbeFile(folder).kind == common::FileFacts::kFolder ? folder : current;
}

std::unique_ptr<BackgroundCall<std::string>> FindStartingFolder(const std::string& initial_dir,
                                                                WakeupPtr wakeup) {
  return std::make_unique<BackgroundCall<std::string>>(
      [initial_dir] { return StartingFolder(initial_dir); }, std::move(wakeup));
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  // getpwuid_r can return 0 with no entry found, so `found` is tested too.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  return "/";
}

}  // namespace posix_dialog
