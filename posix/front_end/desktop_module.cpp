// The module is looked for beside the program first (a build tree), then
// where installing puts it, relative to the program. It stays loaded: a toolkit cannot be
// unloaded safely.
#include "front_end/desktop_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace posix_dialog {
namespace {

std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

DesktopRunFunction LoadModule() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return nullptr;
  const std::string places[] = {folder + "/" WAVEPICK_DESKTOP_MODULE,
                                folder + "/" WAVEPICK_INSTALLED_MODULE};
  for (const std::string& place : places) {
    if (access(place.c_str(), R_OK) != 0) continue;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;  // its libraries are missing: no window here
    void* entry = dlsym(module, WAVEPICK_DESKTOP_ENTRY);
    if (entry != nullptr) return reinterpret_cast<DesktopRunFunction>(entry);
    dlclose(module);
  }
  return nullptr;
}

}  // namespace

int RunDesktopDialog(OPENFILENAMEA* request, int* caught_signal) {
  *caught_signal = 0;
  static const DesktopRunFunction run = LoadModule();
  if (run == nullptr) return kDesktopUnavailable;
  return run(request, caught_signal);
}

}  // namespace posix_dialog
