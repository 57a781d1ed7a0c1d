// The module's answer, checked as the program checks any confirmed name:
// a module of another build, or one that lies, must never make the program
// print a path nobody chose, or none at all.
#pragma once

#include <string>

#include "dialog_api.h"

namespace posix_dialog {

// While it lives, stands between the request's hook and whoever calls it
// (the module), noting the last path the hook accepted with CDN_FILEOK; the
// request's hook and flags are put back when it goes. One at a time in a
// process.
class AnswerWatch {
 public:
  explicit AnswerWatch(OPENFILENAMEA* request);
  ~AnswerWatch();
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;

  // True when lpstrFile holds, NUL-ended within nMaxFile, a non-empty
  // absolute path with no control byte that the hook accepted last (with
  // no hook, the last path offered).
  bool AnswerHolds() const;

 private:
  OPENFILENAMEA* request_;
  LPOFNHOOKPROC hook_;
  DWORD flags_;
};

}  // namespace posix_dialog
