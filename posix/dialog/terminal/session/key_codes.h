// Keys from what the terminal library reads: characters and its key codes,
// through the key table.
#pragma once

#include <cwchar>
#include <string>

#include "terminal/keys/keys.h"

namespace posix_dialog::terminal {

// Reads one character as the terminal sent it, not a key code: `bytes` is a
// single byte, or a UTF-8 character's bytes. A control character of the
// table gives its key; any other character gives kText with `bytes`, and so
// does a byte that is not valid UTF-8 (names are bytes, in any locale).
// Returns false, with *event untouched, for any other control character.
bool MapCharacter(const std::string& bytes, KeyEvent* event);

// The library's code for `key`.
int LibraryCode(FunctionKey key);

// Reads a key code from the library: its key, or kText when the table has
// none (the caller ignores it).
Key MapFunctionKey(wint_t code);

}  // namespace posix_dialog::terminal
