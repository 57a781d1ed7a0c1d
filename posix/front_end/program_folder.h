// Where the running program is: what it ships beside it (its desktop
// module, its translations) is found from there, in a build tree as well
// as where installing puts it.
#pragma once

#include <string>

namespace posix_dialog {

// The folder of the running program's executable, without a trailing
// slash; empty when the system does not say.
std::string ProgramFolder();

}  // namespace posix_dialog
