// Textual path handling for the dialogs: no file system access.
#include "core/names/path_text.h"

#include <vector>

namespace posix_dialog {

// Builds and takes apart paths as plain text, so a result says nothing about what exists on disk.
// ExpandFolderText prepares folder text, ResolveName joins a name to its base, and NormalizePath
// gives the joined path one canonical form. The remaining functions join or inspect paths without
// normalizing them.
std::string ExpandFolderText(const std::string& text, const EnvironmentLookup& lookup) {
  std::string expanded;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t close = text[i] == '%' ? text.find('%', i + 1) : std::string::npos;
    // An empty pair "%%" is no reference. In "%%HOME%" the first '%' is copied, and the second
    // then opens %HOME%.
    if (close != std::string::npos && close > i + 1) {
      const char* value = lookup(text.substr(i + 1, close - i - 1));
      if (value != nullptr) {
        expanded += value;
        // Continuing after the closing '%' keeps a value's own percent signs from being expanded
        // again.
        i = close + 1;
        continue;
      }
    }
    expanded += text[i++];
  }
  // This runs after the expansion, so backslashes inside the values become separators too.
  for (char& c : expanded) {
    if (c == '\\') c = '/';
  }
  return expanded;
}

std::string NormalizePath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    // "/a/./b/../c" collects a and b, drops b again, then adds c: "/a/c".
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normalized;
  for (const std::string& part : parts) normalized += "/" + part;
  return normalized.empty() ? "/" : normalized;
}

std::string ResolveName(const std::string& folder, const std::string& name,
                        const std::string& home) {
  // "~/x" with home "/h" joins to "/h//x"; normalizing removes the doubled slash.
  if (name == "~" || name.rfind("~/", 0) == 0) return NormalizePath(home + "/" + name.substr(1));
  if (!name.empty() && name[0] == '/') return NormalizePath(name);
  return NormalizePath(folder + "/" + name);
}

std::string ChildPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string LastComponent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& path) {
  return LastComponent(path).find('.') != std::string::npos;
}

bool HasControlByte(const std::string& text) {
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as below 0x20
    // without this cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace posix_dialog
