// The toolkit's own recent-files manager reads and writes its list on the
// toolkit's thread, where a home on a stalled mount would hold the program
// after the window has closed, its answer not yet written. The list is the
// desktop's shared bookmark file; it is changed here on a worker, as the
// window's size is, and a write that does not come in time is left behind.
#include "desktop/recent_picks.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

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
  // The list is the person's file history: theirs alone to read, as the
  // toolkit's own manager keeps it.
  gsize length = 0;
  gchar* data = g_bookmark_file_to_data(bookmarks, &length, nullptr);
  g_bookmark_file_free(bookmarks);
  const bool written =
      data != nullptr &&
      g_file_set_contents_full(list.c_str(), data, static_cast<gssize>(length),
                               G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr) != FALSE;
  g_free(data);
  return written;
}

}  // namespace

void AddRecentPick(const std::string& path) {
  // The desktop's history switch: off, or kept for no days, records nothing.
  gboolean enabled = TRUE;
  gint max_age = -1;
  g_object_get(gtk_settings_get_default(), "gtk-recent-files-enabled", &enabled,
               "gtk-recent-files-max-age", &max_age, nullptr);
  if (!enabled || max_age == 0) return;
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
