// The toolkit writes its list a moment after a change, from its main loop:
// the loop is run here until it has. Called once the dialog's own sources
// are gone, so that nothing else of ours acts meanwhile.
#include "desktop/recent_picks.h"

#include <gtk/gtk.h>

namespace posix_dialog::desktop {
namespace {

constexpr guint kMostWaitMilliseconds = 1000;

gboolean SetFlag(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return G_SOURCE_REMOVE;
}

void OnWritten(GtkRecentManager*, gpointer written) { *static_cast<bool*>(written) = true; }

}  // namespace

void AddRecentPick(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return;
  GtkRecentManager* recent = gtk_recent_manager_get_default();
  bool written = false;
  const gulong handler = g_signal_connect(recent, "changed", G_CALLBACK(OnWritten), &written);
  GtkRecentData data{};
  data.mime_type = const_cast<gchar*>("audio/x-wav");
  data.app_name = const_cast<gchar*>("wavepick");
  data.app_exec = const_cast<gchar*>("wavepick");
  const bool added = gtk_recent_manager_add_full(recent, uri, &data);
  g_free(uri);
  bool late = false;
  const guint timer = g_timeout_add(kMostWaitMilliseconds, SetFlag, &late);
  while (added && !written && !late) g_main_context_iteration(nullptr, TRUE);
  if (!late) g_source_remove(timer);
  g_signal_handler_disconnect(recent, handler);
}

}  // namespace posix_dialog::desktop
