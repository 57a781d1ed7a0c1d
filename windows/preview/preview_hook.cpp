// Windows: the preview lives in the hook window, made from the request's
// template. It is made on WM_INITDIALOG, found again through a window
// property for every later message, and ended on WM_DESTROY.
#include "file_preview.h"

#include <memory>

#include "preview_ids.h"
#include "preview_pane.h"

namespace {

constexpr wchar_t kPaneProperty[] = L"wavepick.preview";

windows_preview::PreviewPane* PaneOf(HWND hook_window) {
  return static_cast<windows_preview::PreviewPane*>(GetPropW(hook_window, kPaneProperty));
}

}  // namespace

void PassToPreview(HWND hook_window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_INITDIALOG) {
      // Only a window made from the preview's template has its controls.
      if (GetDlgItem(hook_window, IDC_PREVIEW_PLAY) == nullptr || PaneOf(hook_window) != nullptr) {
        return;
      }
      auto pane = std::make_unique<windows_preview::PreviewPane>(hook_window);
      if (SetPropW(hook_window, kPaneProperty, pane.get())) pane.release();
      return;
    }
    windows_preview::PreviewPane* pane = PaneOf(hook_window);
    if (pane == nullptr) return;
    if (message == WM_DESTROY) {
      RemovePropW(hook_window, kPaneProperty);
      delete pane;
      return;
    }
    pane->OnMessage(message, wParam, lParam);
  } catch (...) {
    // The preview is an aid to choosing: whatever fails in it (a worker
    // that cannot start, memory), the dialog goes on without it.
  }
}
