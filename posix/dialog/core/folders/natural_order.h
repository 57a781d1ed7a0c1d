// Orders names as people read them: runs of digits by value, letters
// without regard to case.
#pragma once

#include <string>

namespace posix_dialog {

// True when `a` sorts before `b`: "take2" < "Take3" < "take10". Names equal
// but for case or leading zeros fall back to byte order, so the order is total.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace posix_dialog
