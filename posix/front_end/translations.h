// The dialogs' words in the user's language: the locale the environment
// asks for, and the program's catalogues, while a dialog runs.
#pragma once

#include <string>

namespace posix_dialog {

// Takes the user's locale (LC_ALL from the environment) for as long as it
// lives, and binds the program's text domains ("wavepick" and the desktop
// module's "wavepick-desktop") to their catalogues: locale/ beside the
// program (a build tree), else where installing puts them, relative to the
// program. Puts the locale back as it was when destroyed, so that what the
// program does after the dialog sees the locale it had.
class DialogLocale {
 public:
  DialogLocale();
  ~DialogLocale();
  DialogLocale(const DialogLocale&) = delete;
  DialogLocale& operator=(const DialogLocale&) = delete;

 private:
  std::string saved_;
};

}  // namespace posix_dialog
