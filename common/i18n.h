// Words a person reads are marked here for translation: _() for a text,
// P_() for one whose form follows a number, N_() for a text translated
// later (in a table). The result line is a protocol and never goes
// through these.
#pragma once

#if defined(WAVEPICK_GETTEXT)
#include <libintl.h>

// The program's words are in "wavepick"; the desktop module's own in
// "wavepick-desktop", so that each package carries the words it shows.
#ifndef WAVEPICK_TEXT_DOMAIN
#define WAVEPICK_TEXT_DOMAIN "wavepick"
#endif

#define _(text) dgettext(WAVEPICK_TEXT_DOMAIN, text)
#define P_(one, many, count) dngettext(WAVEPICK_TEXT_DOMAIN, one, many, count)
#else
// Hosts without gettext (the Windows build) show the words as written.
#define _(text) (text)
#define P_(one, many, count) ((count) == 1 ? (one) : (many))
#endif

#define N_(text) text
