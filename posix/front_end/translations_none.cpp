// Without gettext the words are the ones written, in English.
#include "front_end/translations.h"

namespace posix_dialog {

DialogLocale::DialogLocale() {}
DialogLocale::~DialogLocale() {}

}  // namespace posix_dialog
