// What makes two spellings of a name the same name for a person: letter
// case, and Unicode normalization ("café" typed with a precomposed é, and
// stored decomposed, as files made on macOS are). Pure text: the list's
// index, type-ahead and the meaning of a typed name all fold alike.
#pragma once

#include <string>

namespace posix_dialog {

// `name` folded for comparison: composed (NFC), then case folded. An ASCII
// name only has A-Z lowered, in every locale. Text that is not valid UTF-8
// has only its ASCII letters lowered: its bytes are its identity.
std::string FoldName(const std::string& name);

// `name` composed (NFC); as it is when not valid UTF-8.
std::string ComposedName(const std::string& name);

}  // namespace posix_dialog
