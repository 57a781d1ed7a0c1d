// The wake-up as a non-blocking self-pipe: portable to every POSIX system,
// and a full pipe already says "wake up".
#include "core/support/wakeup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace posix_dialog {
namespace {

bool MakeNonBlockingAndCloseOnExec(int fd) {
  const int status = fcntl(fd, F_GETFL);
  return status >= 0 && fcntl(fd, F_SETFL, status | O_NONBLOCK) == 0 &&
         fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

}  // namespace

Wakeup::Wakeup() {
  int fds[2];
  if (pipe(fds) != 0) return;
  if (!MakeNonBlockingAndCloseOnExec(fds[0]) || !MakeNonBlockingAndCloseOnExec(fds[1])) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
}

Wakeup::~Wakeup() {
  if (read_fd_ >= 0) close(read_fd_);
  if (write_fd_ >= 0) close(write_fd_);
}

void Wakeup::Signal() {
  if (write_fd_ < 0) return;
  const int saved = errno;  // a signal handler must leave errno as it found it
  const char byte = 1;
  // A full pipe (EAGAIN) is awake already.
  while (write(write_fd_, &byte, 1) < 0 && errno == EINTR) {
  }
  errno = saved;
}

void Wakeup::Drain() {
  if (read_fd_ < 0) return;
  char buffer[256];
  for (;;) {
    const ssize_t n = read(read_fd_, buffer, sizeof(buffer));
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;  // EAGAIN: empty
  }
}

}  // namespace posix_dialog
