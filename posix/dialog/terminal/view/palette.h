// The dialog's colours: how each part of the screen that means something
// looks, in the terminal's own 16 colours over its own background (so that
// its theme applies, light or dark), or in attributes alone where the
// terminal has no colours or NO_COLOR asks for none.
#pragma once

#include <curses.h>

namespace posix_dialog::terminal {

enum class Look {
  kPlain,
  kFolder,      // a folder's name
  kMuted,       // a row that is no sound: not WAVE, a broken link, unreadable
  kSelection,   // the selected row's bar
  kEscaped,     // "\xNN": bytes shown for what the name holds, not its own text
  kCutMark,     // the mark where text was cut
  kHeader,      // the list's column headers
  kInfo,        // the message line saying how things stand
  kWarning,     // ...something the person may not expect
  kRefusal,     // ...what cannot be done, or went wrong
  kKeyName,     // a key's name on the hint line
  kKeyLabel,    // what it does there
  kWave,        // the waveform
  kWavePlayed,  // the part of it already played
};

// True when the dialog draws in colour: the terminal has at least 8, and
// NO_COLOR (no-color.org) is unset or empty.
bool WantColour(const char* no_color, int colours);

// Sets up the current screen's colours, or monochrome: once per screen,
// before drawing. The terminal's palette is never changed.
void StartPalette();

// The attributes, colour pair included, that draw `look`.
attr_t LookOf(Look look);

// How `look` draws on the selection bar: its attribute, with the bar's
// colours (a colour of its own would fight the bar's).
attr_t OnSelection(Look look);

// How a special character of shown text (kEscaped or kCutMark) draws
// amid text drawn with `around`: apart from the name's own characters,
// never looking like a cursor where colour can set it apart; without
// colour an escaped byte takes reverse video (out of it amid reversed
// text), the one attribute every terminal has.
attr_t SpecialLook(Look special, attr_t around);

// True when the screen shows colours.
bool InColour();

// Block characters for the waveform: where the locale shows them and the
// terminal's font has them (the Linux console's fonts lack U+2581-2587).
bool CanDrawBlocks(bool locale_shows_blocks, const char* terminal_name);

}  // namespace posix_dialog::terminal
