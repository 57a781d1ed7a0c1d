// What the characters after an Esc mean, for the sequences that the
// terminal library does not decode itself: unknown function keys, Alt with
// a key, the brackets of a paste. Pure: no terminal.
#pragma once

#include <string>

#include "terminal/session/keys.h"

namespace posix_dialog::terminal {

enum class Sequence {
  kIncomplete,  // more characters may follow; on a timeout, see below
  kKey,         // a key the dialog knows: *key says which
  kIgnored,     // a whole sequence the dialog does not use: drop it
  kPasteStart,  // the terminal starts a bracketed paste
};

// Decodes `after`, what followed an Esc so far (characters as the terminal
// library gave them). An Esc with nothing after it within the wait is the
// Esc key itself; an incomplete sequence cut off by the wait is ignored.
Sequence DecodeAfterEscape(const std::wstring& after, Key* key);

// The end of a bracketed paste: what follows the Esc that closes it.
constexpr wchar_t kPasteEnd[] = L"[201~";

// Appends to `out` the pasted character `wc`, dropped when it is a control
// character (C0, DEL or C1): a paste never presses Enter or sends a key.
void AppendPasted(wchar_t wc, std::wstring* out);

}  // namespace posix_dialog::terminal
