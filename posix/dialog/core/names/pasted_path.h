// What a pasted text means as a path: terminals paste a dropped file, and
// people paste a copied one, in the forms of shells and of file URIs.
#pragma once

#include <cstddef>
#include <string>

namespace posix_dialog {

// What a paste of several files holds: the first, as pasted (for
// PastedPath), and how many there are.
struct PastedFiles {
  std::string first;
  std::size_t count = 0;
};

// Splits a paste that names several files: one a line (line feeds, CR LF
// or CR), as a file manager's copy writes them (its header lines
// "x-special/nautilus-clipboard" and "copy" or "cut" dropped), or
// several dropped files written as shell words on one line ('/a/x.wav'
// '/a/y.wav'). Blank lines count for nothing (a paste of nothing else is
// no file: `first` is empty). One line that is not such a list is one
// file: `first` is that line, its spaces kept.
PastedFiles SplitPastedFiles(const std::string& pasted);

// The path `pasted` stands for when it is one file written in a form that
// drag-and-drop and copying produce, with any spaces around it dropped:
//  - a shell word that starts with a quote: '/a/b c.wav', "/a/b c.wav",
//    '/a/it'\''s.wav';
//  - a shell word with backslash escapes, each before a character the shell
//    would otherwise take apart (a space, a quote, a backslash, $, * ...):
//    /a/b\ c.wav;
//  - a file URI with percent escapes: file:///a/b%20c.wav, and with a host
//    (file://localhost/a/b.wav), the host dropped;
//  - an absolute path as it is: /a/b c.wav.
// Any other text comes back unchanged, spaces included: a name may hold
// quotes, backslashes, percent signs and spaces of its own.
std::string PastedPath(const std::string& pasted);

}  // namespace posix_dialog
