// The request record and hook side of the Open dialogs.
#include "core/session/request_exchange.h"

#include <cstring>
#include <vector>

#include "core/names/path_text.h"

namespace posix_dialog {

RequestExchange::RequestExchange(OPENFILENAMEA* request)
    : request_(request),
      hook_((request->Flags & OFN_ENABLEHOOK) != 0 ? request->lpfnHook : nullptr) {}

void RequestExchange::InitDialog() {
  if (hook_ != nullptr) hook_(&window_, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(request_));
}

void RequestExchange::Notify(UINT code) { Send(code, nullptr); }

Offer RequestExchange::OfferPath(const std::string& path) {
  if (path.size() + 1 > request_->nMaxFile) return Offer::kTooLong;
  std::memcpy(request_->lpstrFile, path.c_str(), path.size() + 1);
  const std::size_t name_offset = path.rfind('/') + 1;
  const std::size_t dot = path.rfind('.');
  request_->nFileOffset = static_cast<WORD>(name_offset);
  request_->nFileExtension =
      static_cast<WORD>(dot != std::string::npos && dot > name_offset ? dot + 1 : 0);

  const std::string name = LastComponent(path);
  std::vector<char> file_name(name.begin(), name.end());
  file_name.push_back('\0');
  // The platform refuses only when the hook returns nonzero and has also put
  // nonzero in the message-result slot; either alone lets the name through.
  if (Send(CDN_FILEOK, file_name.data()) != 0 && window_.message_result != 0) {
    return Offer::kRefused;
  }
  if (request_->lpstrFileTitle != nullptr && request_->nMaxFileTitle > name.size()) {
    std::memcpy(request_->lpstrFileTitle, name.c_str(), name.size() + 1);
  }
  return Offer::kAccepted;
}

UINT_PTR RequestExchange::Send(UINT code, LPSTR file) {
  if (hook_ == nullptr) return 0;
  OFNOTIFYA notify{};
  notify.hdr.hwndFrom = &window_;
  notify.hdr.idFrom = 0;
  notify.hdr.code = code;
  notify.lpOFN = request_;
  notify.pszFile = file;
  window_.message_result = 0;  // the platform clears the slot before every call
  return hook_(&window_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

}  // namespace posix_dialog
