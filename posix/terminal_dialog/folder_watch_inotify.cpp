// FolderWatch through Linux's inotify: one watch, read without waiting.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

#include "folder_watch.h"

namespace terminal_dialog {

FolderWatch::FolderWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) close(fd_);
}

void FolderWatch::Watch(const std::string& folder) {
  if (fd_ < 0) return;
  if (watch_ >= 0) inotify_rm_watch(fd_, watch_);
  watch_ = inotify_add_watch(fd_, folder.c_str(),
                             IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                                 IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
  Poll();  // what happened before the watch is no news
}

FolderChange FolderWatch::Poll() {
  if (fd_ < 0 || watch_ < 0) return FolderChange::kNone;
  FolderChange change = FolderChange::kNone;
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof(buffer));
    if (n <= 0) break;  // EAGAIN: nothing more
    for (ssize_t at = 0; at < n;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events of a watch removed for the folder before this one are old news.
      if (event->wd == watch_) {
        if (event->mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                           IN_MOVE_SELF | IN_Q_OVERFLOW)) {
          change = FolderChange::kEntries;
        } else if (change == FolderChange::kNone) {
          change = FolderChange::kContents;
        }
      } else if (event->mask & IN_Q_OVERFLOW) {
        change = FolderChange::kEntries;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return change;
}

}  // namespace terminal_dialog
