// The module is looked for beside the program first (a build tree), then
// where installing puts it, relative to the program. It is looked at before
// it is mapped, must be of the program's own build, and its answer is
// checked as any confirmed name is. It stays loaded: a toolkit cannot be
// unloaded safely.
#include "front_end/desktop_module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "front_end/answer_watch.h"
#include "front_end/module_file_check.h"
#include "front_end/program_folder.h"

namespace posix_dialog {
namespace {

bool FileLoadable(const std::string& place) {
  const int fd = open(place.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string why;
  const bool loadable = ModuleFileLoadable(fd, ProgramMachine(), &why);
  close(fd);
  return loadable;
}

}  // namespace

DesktopRunFunction LoadDesktopModule(const std::string& place) {
  if (!FileLoadable(place)) return nullptr;
  void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;  // its libraries are missing: no window here
  const auto* version = static_cast<const char*>(dlsym(module, WAVEPICK_DESKTOP_VERSION_SYMBOL));
  void* entry = dlsym(module, WAVEPICK_DESKTOP_ENTRY);
  if (version != nullptr && std::strcmp(version, WAVEPICK_DESKTOP_VERSION) == 0 &&
      entry != nullptr) {
    return reinterpret_cast<DesktopRunFunction>(entry);
  }
  dlclose(module);
  return nullptr;
}

int RunDesktopModule(DesktopRunFunction run, OPENFILENAMEA* request, int* caught_signal) {
  *caught_signal = 0;
  int answer;
  bool holds;
  {
    AnswerWatch watch(request);
    answer = run(request, caught_signal);
    holds = watch.AnswerHolds();
  }
  if (answer == kDesktopAccepted && !holds) {
    // What it says it accepted is not what the hook accepted: no path from
    // it is printed, and another dialog may ask instead.
    if (request->nMaxFile > 0) request->lpstrFile[0] = '\0';
    return kDesktopUnavailable;
  }
  if (answer != kDesktopAccepted && answer != kDesktopCancelled) return kDesktopUnavailable;
  return answer;
}

int RunDesktopDialog(OPENFILENAMEA* request, int* caught_signal) {
  *caught_signal = 0;
  static const DesktopRunFunction run = [] {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return DesktopRunFunction{nullptr};
    for (const std::string& place :
         {folder + "/" WAVEPICK_DESKTOP_MODULE, folder + "/" WAVEPICK_INSTALLED_MODULE}) {
      if (access(place.c_str(), R_OK) != 0) continue;
      if (const DesktopRunFunction found = LoadDesktopModule(place)) return found;
    }
    return DesktopRunFunction{nullptr};
  }();
  if (run == nullptr) return kDesktopUnavailable;
  return RunDesktopModule(run, request, caught_signal);
}

}  // namespace posix_dialog
