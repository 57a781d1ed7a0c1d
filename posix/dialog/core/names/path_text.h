// Path arithmetic done on text alone: no file system access.
#pragma once

#include <functional>
#include <string>

namespace posix_dialog {

using EnvironmentLookup = std::function<const char*(const std::string& name)>;

// Expands %NAME% references with `lookup` (unknown names stay as written, as
// on the platform) and reads backslashes as separators.
std::string ExpandFolderText(const std::string& text, const EnvironmentLookup& lookup);

// Joins `name` to `folder` unless it is already absolute; a leading "~/" or a
// lone "~" means `home`. The result is normalized.
std::string ResolveName(const std::string& folder, const std::string& name,
                        const std::string& home);

// Removes empty and "." components and resolves ".." against the component
// before it (never above the root). Symlinks are kept as named. `path` must be
// absolute; the result has no trailing slash except for the root itself.
std::string NormalizePath(const std::string& path);

// `name` inside the absolute folder `folder`.
std::string ChildPath(const std::string& folder, const std::string& name);

// The text after the last '/', or the whole text.
std::string LastComponent(const std::string& path);

// True when the last component holds a dot.
bool HasExtension(const std::string& path);

// True when the text holds a byte below 0x20 or DEL: such a name could split
// the one-line result.
bool HasControlByte(const std::string& text);

}  // namespace posix_dialog
