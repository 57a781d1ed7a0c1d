// What a list is busy with, in the words both dialogs put on their message
// line while nothing else is said.
#pragma once

#include <string>

#include "core/list/folder_list.h"

namespace posix_dialog {

// "Reading folder... 12,345 entries" while the folder is read; "Sorting by
// length... 12,345 of 100,000" while a sort reads files ("Sorting by
// name..." when it reads none); empty when the list rests.
std::string ListActivityText(const FolderList& list);

}  // namespace posix_dialog
