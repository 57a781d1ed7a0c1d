// The program's folder, from /proc.
#include "front_end/program_folder.h"

#include <unistd.h>

#include <vector>

namespace posix_dialog {

// Resolves the link to the running executable and cuts the path before its last slash:
// /opt/bin/app gives /opt/bin.
std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "";
  const std::string path(buffer.data(), static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

}  // namespace posix_dialog
