// The claim is an flock() on the terminal's own device file (/dev/pts/N,
// /dev/ttyN): the kernel drops it when its holder ends, however it ends.
// /dev/tty cannot carry it, as it is one file for every terminal.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "terminal/session/terminal_claim.h"

namespace posix_dialog::terminal {
namespace {

// The device file of the terminal behind `fd`, or empty. TIOCGDEV gives the
// real terminal's number behind /dev/tty; ptys are in /dev/pts, consoles and
// serial lines in /dev.
std::string DeviceFile(int fd) {
  unsigned int number = 0;
  if (ioctl(fd, TIOCGDEV, &number) != 0) return "";
  const dev_t device = static_cast<dev_t>(number);
  for (const char* folder : {"/dev/pts", "/dev"}) {
    DIR* listing = opendir(folder);
    if (listing == nullptr) continue;
    std::string found;
    while (const dirent* entry = readdir(listing)) {
      const std::string path = std::string(folder) + "/" + entry->d_name;
      struct stat facts {};
      // lstat: a link (/dev/stdin) may lead elsewhere once the streams move.
      if (lstat(path.c_str(), &facts) == 0 && S_ISCHR(facts.st_mode) &&
          major(facts.st_rdev) == major(device) && minor(facts.st_rdev) == minor(device)) {
        found = path;
        break;
      }
    }
    closedir(listing);
    if (!found.empty()) return found;
  }
  return "";
}

}  // namespace

bool TerminalClaim::Take(int fd) {
  Release();
  const std::string device = DeviceFile(fd);
  if (device.empty()) return true;
  // O_NONBLOCK: a serial line must not wait for its carrier here.
  const int lock_fd = open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (lock_fd < 0) return true;  // not ours to open (su to another user): no claim
  if (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    close(lock_fd);
    return !held;
  }
  lock_fd_ = lock_fd;
  return true;
}

void TerminalClaim::Release() {
  if (lock_fd_ < 0) return;
  close(lock_fd_);  // drops the lock
  lock_fd_ = -1;
}

}  // namespace posix_dialog::terminal
