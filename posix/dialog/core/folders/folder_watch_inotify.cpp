// FolderWatch through Linux's inotify: one watch, read without waiting.
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "core/folders/folder_watch.h"
#include "core/support/worker_thread.h"

namespace posix_dialog {

// The descriptor outlives the owner while a worker still adds a watch to it,
// so that its number is never reused under the worker.
struct FolderWatch::Shared {
  ~Shared() {
    if (fd >= 0) close(fd);
  }
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::mutex mutex;  // one watch change at a time
  std::atomic<int> watch{-1};
  std::atomic<unsigned> wanted{0};  // which Watch() call the watch must answer
};

FolderWatch::FolderWatch() : shared_(std::make_shared<Shared>()) {}

FolderWatch::~FolderWatch() = default;

void FolderWatch::Watch(const std::string& folder) {
  if (shared_->fd < 0) return;
  const unsigned call = ++shared_->wanted;
  shared_->watch = -1;
  // Adding a watch walks every entry of the folder in the kernel, and a
  // stalled mount stalls it: a worker does it. Without a worker the folder
  // is not watched; the refresh key still reads it.
  (void)StartDetached([shared = shared_, folder, call] {
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->wanted != call) return;  // another folder is wanted by now
    const int old = shared->watch.exchange(-1);
    if (old >= 0) inotify_rm_watch(shared->fd, old);
    const int watch =
        inotify_add_watch(shared->fd, folder.c_str(),
                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                              IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (shared->wanted == call) shared->watch = watch;
  });
}

int FolderWatch::descriptor() const { return shared_->fd; }

FolderChange FolderWatch::Poll(std::set<std::string>* changed) {
  const int watch = shared_->watch;
  if (shared_->fd < 0) return FolderChange::kNone;
  FolderChange change = FolderChange::kNone;
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    const ssize_t n = read(shared_->fd, buffer, sizeof(buffer));
    if (n <= 0) break;  // EAGAIN: nothing more
    for (ssize_t at = 0; at < n;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events of a watch on an earlier folder are old news.
      if (watch >= 0 && event->wd == watch) {
        if (event->mask &
            (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF)) {
          change = FolderChange::kEntries;
        } else {
          if (change == FolderChange::kNone) change = FolderChange::kContents;
          if (event->len > 0) changed->insert(event->name);
        }
      } else if (watch >= 0 && (event->mask & IN_Q_OVERFLOW)) {
        change = FolderChange::kEntries;
      }
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return change;
}

}  // namespace posix_dialog
