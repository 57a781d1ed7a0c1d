// Catalogues bound through gettext.
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <initializer_list>

#include "front_end/program_folder.h"
#include "front_end/translations.h"

namespace posix_dialog {

// Switches the process to the environment's locale and binds both text domains to one catalogue
// folder, preferring the one beside the program; the destructor sets the saved locale again.
DialogLocale::DialogLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied, because a later setlocale call may overwrite the string returned here.
  saved_ = current != nullptr ? current : "C";
  std::setlocale(LC_ALL, "");
  const std::string folder = ProgramFolder();
  if (folder.empty()) return;
  std::string catalogues = folder + "/locale";
  if (access(catalogues.c_str(), F_OK) != 0) catalogues = folder + "/" WAVEPICK_INSTALLED_LOCALE;
  for (const char* domain : {"wavepick", "wavepick-desktop"}) {
    bindtextdomain(domain, catalogues.c_str());
  }
}

DialogLocale::~DialogLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

}  // namespace posix_dialog
