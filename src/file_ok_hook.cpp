// Turns a CDN_FILEOK notification into a verdict: the naming rule, then
// whether the name survives the system's code page.
#include "file_ok_hook.h"

#include "code_page_check.h"
#include "file_preview.h"
#include "should_refuse_file.h"

UINT_PTR CALLBACK FileOkHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The preview sees every message first, CDN_FILEOK included (Open stops
  // what plays); it never changes the answers below.
  PassToPreview(dialog, message, wParam, lParam);
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  if (notify == nullptr || notify->hdr.code != CDN_FILEOK) return 0;

  const char* path = notify->lpOFN != nullptr ? notify->lpOFN->lpstrFile : nullptr;
  // A name the rule accepts must also reach the caller as the file chosen:
  // the system's code page may have lost or swapped characters of it.
  const bool refused =
      ShouldRefuseFile(path, notify->pszFile) || !ConfirmedNameSurvivesCodePage(dialog, path);
  const LONG_PTR verdict = refused ? 1 : 0;
  // The dialog manager clears this slot before calling the hook and, when the
  // hook returns nonzero, answers CDN_FILEOK with the slot: a bare return of 1
  // would let a refused name through.
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, verdict);
  return static_cast<UINT_PTR>(verdict);
}
