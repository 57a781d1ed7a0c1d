// The dialog's side of its conversation with the request record and the
// hook: notifications, the hook's verdict on a confirmed name, and the
// result fields written back. No terminal and no file system.
#pragma once

#include <string>

#include "dialog_api.h"
#include "dialog_window.h"

namespace posix_dialog {

enum class Offer {
  kAccepted,  // lpstrFile and the other result fields now describe the path
  kRefused,   // the hook refused the name: the dialog stays open
  kTooLong,   // the path does not fit nMaxFile: nothing was written, the hook not asked
};

class RequestExchange {
 public:
  // `request` must outlive this; its hook is used only with OFN_ENABLEHOOK.
  explicit RequestExchange(OPENFILENAMEA* request);

  // WM_INITDIALOG, with the request record as its parameter.
  void InitDialog();

  // WM_NOTIFY with `code` and no file name (CDN_INITDONE, CDN_SELCHANGE...).
  void Notify(UINT code);

  // Offers a confirmed full path. When it fits, writes it to lpstrFile with
  // nFileOffset and nFileExtension, asks the hook with CDN_FILEOK, and, once
  // accepted, fills lpstrFileTitle when that is given and large enough.
  // A path that does not fit is not offered at all: the dialog stays open
  // and says so, where the platform would end with FNERR_BUFFERTOOSMALL and
  // leave the user wondering. Never writes past nMaxFile.
  Offer OfferPath(const std::string& path);

  // nMaxFile: the longest path that fits, with its NUL.
  DWORD capacity() const { return request_->nMaxFile; }

 private:
  UINT_PTR Send(UINT code, LPSTR file);

  OPENFILENAMEA* request_;
  LPOFNHOOKPROC hook_;
  DialogWindow window_;
};

}  // namespace posix_dialog
