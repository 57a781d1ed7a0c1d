// A program that shows the terminal dialog with a hook that logs every call
// to the file named by HOOK_LOG, so the tests can check what the POSIX layer
// sends a hook, and how it reads the hook's answers. The first confirmed name
// is refused (return 1, slot 1); the second is answered with return 1 but an
// empty slot, which the platform takes as acceptance.
#include <cstdio>
#include <cstdlib>

#include "platform.h"

namespace {

std::FILE* g_log = nullptr;
int g_file_oks = 0;

UINT_PTR CALLBACK LoggingHook(HWND window, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    std::fprintf(g_log, "WM_INITDIALOG %s\n", reinterpret_cast<OPENFILENAMEA*>(lParam)->lpstrTitle);
    return 0;
  }
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  switch (notify->hdr.code) {
    case CDN_INITDONE: std::fprintf(g_log, "CDN_INITDONE\n"); break;
    case CDN_FOLDERCHANGE: std::fprintf(g_log, "CDN_FOLDERCHANGE\n"); break;
    case CDN_SELCHANGE: std::fprintf(g_log, "CDN_SELCHANGE\n"); break;
    case CDN_FILEOK:
      std::fprintf(g_log, "CDN_FILEOK %s %s window=%s\n", notify->lpOFN->lpstrFile, notify->pszFile,
                   notify->hdr.hwndFrom == window ? "same" : "other");
      ++g_file_oks;
      SetWindowLongPtrA(window, DWLP_MSGRESULT, g_file_oks == 1 ? 1 : 0);
      std::fflush(g_log);
      return 1;
    default: std::fprintf(g_log, "code %u\n", notify->hdr.code); break;
  }
  std::fflush(g_log);
  return 0;
}

}  // namespace

int main() {
  const char* log_path = std::getenv("HOOK_LOG");
  g_log = std::fopen(log_path != nullptr ? log_path : "/dev/null", "w");
  if (g_log == nullptr) return 2;
  char file[MAX_PATH] = "";
  OPENFILENAMEA request{};
  request.lStructSize = sizeof(request);
  request.lpstrFilter = "Wave (*.wav)\0*.wav\0";
  request.lpstrFile = file;
  request.nMaxFile = sizeof(file);
  request.lpstrTitle = "Hook probe";
  request.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
  request.lpfnHook = LoggingHook;
  const BOOL chosen = GetOpenFileNameA(&request);
  std::printf("%d %s\n", chosen, chosen ? file : "");
  std::fclose(g_log);
  return 0;
}
