// Everything here runs on the toolkit's thread.
#include "desktop/hidden_spinners.h"

namespace posix_dialog::desktop {
namespace {

// Set on a spinner we paused that the toolkit wants running.
constexpr const char* kWanted = "wavepick-spinner-wanted";
// Set on each widget watched, so that one moved elsewhere is watched once.
constexpr const char* kWatched = "wavepick-watched";
bool pausing = false;

bool Active(GtkWidget* spinner) {
  gboolean active = FALSE;
  g_object_get(spinner, "active", &active, nullptr);
  return active;
}

void Pause(GtkWidget* spinner) {
  g_object_set_data(G_OBJECT(spinner), kWanted, GINT_TO_POINTER(1));
  pausing = true;
  gtk_spinner_stop(GTK_SPINNER(spinner));
  pausing = false;
}

// The toolkit starts or stops a spinner: a start while hidden waits for
// the spinner to show; a stop is the toolkit's to make.
void OnActive(GObject* spinner, GParamSpec*, gpointer) {
  if (pausing) return;
  GtkWidget* widget = GTK_WIDGET(spinner);
  if (!Active(widget)) {
    g_object_set_data(spinner, kWanted, nullptr);
  } else if (!gtk_widget_get_mapped(widget)) {
    Pause(widget);
  }
}

void OnUnmap(GtkWidget* spinner, gpointer) {
  if (Active(spinner)) Pause(spinner);
}

void OnMap(GtkWidget* spinner, gpointer) {
  if (g_object_get_data(G_OBJECT(spinner), kWanted) == nullptr) return;
  g_object_set_data(G_OBJECT(spinner), kWanted, nullptr);
  gtk_spinner_start(GTK_SPINNER(spinner));
}

void Watch(GtkWidget* widget, gpointer);

// Rows the chooser builds later (its sidebar is rebuilt when places come
// and go) bring spinners of their own.
void OnAdd(GtkContainer*, GtkWidget* child, gpointer) { Watch(child, nullptr); }

void Watch(GtkWidget* widget, gpointer) {
  if (g_object_get_data(G_OBJECT(widget), kWatched) != nullptr) return;
  g_object_set_data(G_OBJECT(widget), kWatched, GINT_TO_POINTER(1));
  if (GTK_IS_SPINNER(widget)) {
    g_signal_connect(widget, "notify::active", G_CALLBACK(OnActive), nullptr);
    g_signal_connect(widget, "unmap", G_CALLBACK(OnUnmap), nullptr);
    g_signal_connect(widget, "map", G_CALLBACK(OnMap), nullptr);
    if (Active(widget) && !gtk_widget_get_mapped(widget)) Pause(widget);
  }
  if (GTK_IS_CONTAINER(widget)) {
    g_signal_connect(widget, "add", G_CALLBACK(OnAdd), nullptr);
    gtk_container_forall(GTK_CONTAINER(widget), Watch, nullptr);
  }
}

}  // namespace

void RestHiddenSpinners(GtkWidget* chooser) { Watch(chooser, nullptr); }

}  // namespace posix_dialog::desktop
