// The words of a Status.
#include "files/status.h"

#include "files/host.h"
#include "i18n.h"

namespace common {

Status Status::FromError(int error) {
  Status status;
  if (error != 0) {
    status.kind_ = Kind::kError;
    status.error_ = error;
  }
  return status;
}

Status Status::NotRegularFile() {
  Status status;
  status.kind_ = Kind::kNotRegularFile;
  return status;
}

std::string Status::message() const {
  switch (kind_) {
    case Kind::kOk: return "";
    case Kind::kNotRegularFile: return _("Not a regular file");
    // Only kError leaves the switch; having no default lets a compiler warn when a new Kind has no
    // case. The code is turned into words on each call, not stored.
    case Kind::kError: break;
  }
  return SystemErrorText(error_);
}

}  // namespace common
