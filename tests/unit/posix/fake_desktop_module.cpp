// A stand-in for wavepick-desktop.so that answers as FAKE_MODULE_ANSWER
// says, for the program's checks of a module and its answer:
//  "lie": says accepted and leaves lpstrFile as it was;
//  "honest": offers /media/chord.wav to the hook and answers as it did;
//  "swap": offers /media/chord.wav, then says accepted with /etc/passwd.
#include <cstdlib>
#include <cstring>

#include "dialog_api.h"
#include "dialog_window.h"
#include "front_end/module_api.h"

namespace {

bool Offer(OPENFILENAMEA* request, const char* path) {
  std::strcpy(request->lpstrFile, path);
  DialogWindow window;
  OFNOTIFYA notify{};
  notify.hdr.hwndFrom = &window;
  notify.hdr.code = CDN_FILEOK;
  notify.lpOFN = request;
  const UINT_PTR answer =
      request->lpfnHook(&window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  return answer == 0 || window.message_result == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char wavepick_desktop_version[] =
    FAKE_MODULE_VERSION;

extern "C" __attribute__((visibility("default"))) int wavepick_desktop_run(OPENFILENAMEA* request,
                                                                           int* caught_signal) {
  *caught_signal = 0;
  const char* answer = std::getenv("FAKE_MODULE_ANSWER");
  if (answer == nullptr || std::strcmp(answer, "lie") == 0) return kDesktopAccepted;
  const bool accepted = Offer(request, "/media/chord.wav");
  if (std::strcmp(answer, "swap") == 0) std::strcpy(request->lpstrFile, "/etc/passwd");
  return accepted ? kDesktopAccepted : kDesktopCancelled;
}
