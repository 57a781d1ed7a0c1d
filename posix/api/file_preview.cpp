// On POSIX the dialogs show a preview of their own: the hook's messages are
// not needed for one, and the request's template is ignored.
#include "file_preview.h"

void PassToPreview(HWND /*hook_window*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
