// UTF-8 from gettext for the toolkit.
#include "desktop/window_words.h"

#include <libintl.h>

#include <initializer_list>

namespace posix_dialog::desktop {

void SpeakUtf8() {
  for (const char* domain : {"wavepick", "wavepick-desktop"}) {
    bind_textdomain_codeset(domain, "UTF-8");
  }
}

}  // namespace posix_dialog::desktop
