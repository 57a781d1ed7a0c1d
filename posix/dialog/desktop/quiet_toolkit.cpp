// No bus, no daemons: GLib would otherwise autolaunch a session bus on X11,
// and services activated on it would live on after the program.
#include "desktop/quiet_toolkit.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace posix_dialog::desktop {
namespace {

GLogWriterOutput DropMessage(GLogLevelFlags, const GLogField*, gsize, gpointer) {
  return G_LOG_WRITER_HANDLED;
}

void DropOldStyleMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

bool SessionBusRunning() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  // A per-user bus that systemd runs is found without the variable.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat info;
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

void QuietenToolkit() {
  // GLib takes a log writer once per process; a second dialog keeps it.
  static std::once_flag quiet_log;
  std::call_once(quiet_log, [] {
    g_log_set_writer_func(DropMessage, nullptr, nullptr);
    g_log_set_default_handler(DropOldStyleMessage, nullptr);
  });
  if (SessionBusRunning()) return;
  // An address that cannot connect: GLib then neither autolaunches a bus
  // nor waits for one.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/wavepick-no-bus", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("GIO_USE_VFS", "local", 1);
  setenv("GTK_USE_PORTAL", "0", 1);
}

}  // namespace posix_dialog::desktop
