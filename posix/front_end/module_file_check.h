// A shared object looked at before it is mapped: a truncated or foreign
// file handed to the loader can kill the program (SIGBUS on a page past the
// file's end) before any code of ours could fall back.
#pragma once

#include <string>

namespace posix_dialog {

// True when the file open as `fd` is a whole ELF shared object for this
// program's class, byte order and machine (`machine`, the e_machine of the
// program itself): its headers, and every segment the loader maps, lie
// within the file. Else false, with *why saying what is wrong. Reads the
// headers only.
bool ModuleFileLoadable(int fd, unsigned machine, std::string* why);

// The e_machine of the running program, or 0 when it cannot be read.
unsigned ProgramMachine();

}  // namespace posix_dialog
