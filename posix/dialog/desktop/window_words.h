// The window's words in the user's language, in the encoding the toolkit
// takes whatever the locale's is.
#pragma once

namespace posix_dialog::desktop {

// Has gettext hand both text domains the window shows (the program's and
// its own) over in UTF-8, as GTK wants every text.
void SpeakUtf8();

}  // namespace posix_dialog::desktop
