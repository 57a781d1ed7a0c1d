// Made-up folders for the list's tests, and waiting (bounded) on the
// list's workers as the dialog's loop does.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/list/folder_list.h"

namespace list_fixture {

// A folder of `names` (those ending in '/' are folders), handed over one
// entry at a time; `status` ends the read after them.
inline posix_dialog::FolderSource Folder(std::vector<std::string> names,
                                         posix_dialog::Status status = {}) {
  return [names, status](const std::string&, const posix_dialog::EntrySink& sink, std::size_t) {
    for (const std::string& name : names) {
      const bool folder = !name.empty() && name.back() == '/';
      if (!sink({posix_dialog::FolderEntry{folder ? name.substr(0, name.size() - 1) : name,
                                           folder}})) {
        return posix_dialog::Status();
      }
    }
    return status;
  };
}

// Sleeps on the wake-up descriptor and takes the list's news until `done`
// holds; false if that takes more than ten seconds.
inline bool TakeUntil(posix_dialog::FolderList* list, const posix_dialog::WakeupPtr& wakeup,
                      const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd fd = {wakeup->descriptor(), POLLIN, 0};
    poll(&fd, 1, 100);
    wakeup->Drain();
    list->Take();
    list->FirstFrameShown();
  }
  return true;
}

// Opens `folder` and waits until it is read, ordered and indexed.
inline bool Load(posix_dialog::FolderList* list, const posix_dialog::WakeupPtr& wakeup,
                 const std::string& folder, const std::string& select = "") {
  list->Open(folder, select);
  return TakeUntil(list, wakeup, [list] { return !list->reading() && !list->busy(); });
}

inline std::vector<std::string> Rows(const posix_dialog::FolderList& list) {
  std::vector<std::string> names;
  for (std::size_t row = 0; row < list.size(); ++row) names.push_back(list.row(row).name);
  return names;
}

}  // namespace list_fixture
