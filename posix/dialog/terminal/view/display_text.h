// Safe on-screen form of file names, which are arbitrary bytes.
#pragma once

#include <string>

namespace posix_dialog::terminal {

// Decodes `bytes` in the current LC_CTYPE locale into characters that are all
// printable. A byte that is not part of a printable character (control bytes,
// C1 controls, invalid sequences, escape sequences, and Unicode's format
// characters: bidi controls, zero-width characters) becomes "\xNN", and a
// backslash becomes "\\", so that the shown text maps back to one byte string.
std::wstring DisplayText(const std::string& bytes);

// The columns `text` takes on a terminal.
int DisplayWidth(const std::wstring& text);

// The longest prefix of `text` that fits in `columns` columns.
std::wstring FitToWidth(const std::wstring& text, int columns);

}  // namespace posix_dialog::terminal
