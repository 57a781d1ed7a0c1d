// A GKeyFile: a person can read it, and a broken one is ignored.
#include "desktop/window_memory.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace posix_dialog::desktop {
namespace {

// Reader and writer share this group and spell the same keys, so a key renamed on one side alone
// loses what was saved.
constexpr const char* kGroup = "window";

}  // namespace

std::string WindowMemoryPath() {
  const char* state = g_getenv("XDG_STATE_HOME");
  std::string folder;
  // An unset or relative value, such as "state", falls through to the home folder.
  if (state != nullptr && g_path_is_absolute(state)) {
    folder = state;
  } else {
    folder = std::string(g_get_home_dir()) + "/.local/state";
  }
  return folder + "/wavepick/desktop.ini";
}

WindowMemory ReadWindowMemory(const std::string& path) {
  WindowMemory memory;
  GKeyFile* file = g_key_file_new();
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    // A missing or malformed number reads as 0, which the size check below turns into no size.
    memory.width = g_key_file_get_integer(file, kGroup, "width", nullptr);
    memory.height = g_key_file_get_integer(file, kGroup, "height", nullptr);
    // Stored as a URI: a folder's bytes need not be UTF-8.
    if (gchar* uri = g_key_file_get_string(file, kGroup, "folder", nullptr)) {
      if (gchar* folder = g_filename_from_uri(uri, nullptr, nullptr)) {
        memory.folder = folder;
        g_free(folder);
      }
      g_free(uri);
    }
    // The size counts only as a pair: 900 with no height becomes 0 by 0.
    if (memory.width <= 0 || memory.height <= 0) memory.width = memory.height = 0;
  }
  g_key_file_free(file);
  return memory;
}

bool WriteWindowMemory(const std::string& path, const WindowMemory& memory) {
  gchar* folder = g_path_get_dirname(path.c_str());
  // Succeeds too when the folder already exists; the mode applies only to folders made here.
  const bool made = g_mkdir_with_parents(folder, 0700) == 0;
  g_free(folder);
  if (!made) return false;
  // Starts empty rather than from the file on disk, so whatever `memory` lacks is dropped from it.
  GKeyFile* file = g_key_file_new();
  if (memory.width > 0 && memory.height > 0) {
    g_key_file_set_integer(file, kGroup, "width", memory.width);
    g_key_file_set_integer(file, kGroup, "height", memory.height);
  }
  if (!memory.folder.empty()) {
    // A relative folder has no URI: it is left out, and the size is still saved.
    if (gchar* uri = g_filename_to_uri(memory.folder.c_str(), nullptr, nullptr)) {
      g_key_file_set_string(file, kGroup, "folder", uri);
      g_free(uri);
    }
  }
  const bool written = g_key_file_save_to_file(file, path.c_str(), nullptr);
  g_key_file_free(file);
  return written;
}

}  // namespace posix_dialog::desktop
