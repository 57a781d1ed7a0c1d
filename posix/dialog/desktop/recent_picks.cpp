// The toolkit's own recent-files manager reads and writes its list on the
// toolkit's thread, where a home on a stalled mount would hold the program
// after the window has closed, its answer not yet written. The list is the
// desktop's shared bookmark file; it is changed here on a worker, as the
// window's size is, and a write that does not come in time is left behind.
#include "desktop/recent_picks.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <chrono>
#include <string>

#include "core/support/worker_thread.h"

namespace posix_dialog::desktop {
namespace {

constexpr std::chrono::milliseconds kMostWait{500};

// Adds `uri` to the bookmark file at `list` as a WAVE file picked by us.
bool AddToRecentList(const std::string& list, const std::string& uri) {
  GBookmarkFile* bookmarks = g_bookmark_file_new();
  g_bookmark_file_load_from_file(bookmarks, list.c_str(), nullptr);  // none yet: a new list
  g_bookmark_file_set_mime_type(bookmarks, uri.c_str(), "audio/x-wav");
  g_bookmark_file_add_application(bookmarks, uri.c_str(), "wavepick", "wavepick");
  gchar* folder = g_path_get_dirname(list.c_str());
  g_mkdir_with_parents(folder, 0700);
  g_free(folder);
  const bool written = g_bookmark_file_to_file(bookmarks, list.c_str(), nullptr) != FALSE;
  g_bookmark_file_free(bookmarks);
  return written;
}

}  // namespace

void AddRecentPick(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return;
  gchar* list = g_build_filename(g_get_user_data_dir(), "recently-used.xbel", nullptr);
  BackgroundCall<bool> add(
      [list = std::string(list), uri = std::string(uri)] { return AddToRecentList(list, uri); });
  g_free(list);
  g_free(uri);
  add.WaitFor(kMostWait);
}

}  // namespace posix_dialog::desktop
