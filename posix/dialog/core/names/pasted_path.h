// What a pasted text means as a path: terminals paste a dropped file, and
// people paste a copied one, in the forms of shells and of file URIs.
#pragma once

#include <string>

namespace posix_dialog {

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
