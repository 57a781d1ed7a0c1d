// Directory reading for the dialogs.
#include "core/folders/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace posix_dialog {

Status ListFolderEntries(const std::string& folder, const EntrySink& sink, std::size_t batch_size) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return Status::FromError(errno);
  int error = 0;
  std::vector<FolderEntry> batch;
  // Small batches first, so that the first entries show at once even when
  // the next ones are slow to come; then larger, up to batch_size.
  std::size_t limit = 1;
  for (;;) {
    // readdir returns null both at the end and on failure; only errno tells them apart, and an
    // earlier round's calls may have set it.
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      // Kept now, because the last sink call and closedir may change errno.
      error = errno;
      break;
    }
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    bool is_folder = false;
#ifdef DT_UNKNOWN
    const bool type_known = entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK;
    is_folder = entry->d_type == DT_DIR;
#else
    const bool type_known = false;
#endif
    if (!type_known) {
      struct stat info;
      // Flags of 0 follow links, and the name is resolved against the open directory, not the
      // working one.
      is_folder = fstatat(dirfd(dir), name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
    batch.push_back({name, is_folder});
    if (batch.size() >= limit) {
      if (!sink(std::move(batch))) break;
      // clear() gives the moved-from batch a defined, empty state; with a batch_size of 4096 the
      // limits then run 1, 2, 4 up to 4096.
      batch.clear();
      limit = std::min(limit * 2, batch_size);
    }
  }
  if (!batch.empty()) sink(std::move(batch));
  closedir(dir);
  return Status::FromError(error);
}

Status ListFolderEntries(const std::string& folder, std::vector<FolderEntry>* entries) {
  entries->clear();
  // Entries read before an error stay in `entries`, so a failed status can come with a partial
  // list.
  return ListFolderEntries(
      folder,
      [entries](std::vector<FolderEntry>&& batch) {
        entries->insert(entries->end(), std::make_move_iterator(batch.begin()),
                        std::make_move_iterator(batch.end()));
        return true;
      },
      4096);
}

}  // namespace posix_dialog
