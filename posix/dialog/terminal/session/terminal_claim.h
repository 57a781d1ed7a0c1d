// One dialog of ours at a time on a terminal: two drawing on one screen and
// reading one keyboard would each get half the keys, and the first to end
// would put the terminal back into line mode under the other.
#pragma once

namespace posix_dialog::terminal {

class TerminalClaim {
 public:
  TerminalClaim() = default;
  TerminalClaim(const TerminalClaim&) = delete;
  TerminalClaim& operator=(const TerminalClaim&) = delete;
  ~TerminalClaim() { Release(); }

  // Claims the terminal open at `fd` (/dev/tty) for this process, before
  // any of its modes change. Returns false when another process holds the
  // claim. Where the claim cannot be made at all (the terminal's device
  // file cannot be found or opened, or the system has no way to find it),
  // returns true with nothing held: the dialog runs as it would without.
  bool Take(int fd);

  // Lets the terminal go, for another dialog to claim. Safe to call more
  // than once.
  void Release();

 private:
  int lock_fd_ = -1;  // the terminal's own device file, flock()ed
};

}  // namespace posix_dialog::terminal
