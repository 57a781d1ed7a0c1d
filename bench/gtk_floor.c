/* The floors any GTK 3 program pays: initialise the toolkit and map one
 * empty window ("window"), or the toolkit's own Open dialog with nothing
 * added, in the current folder ("chooser"); then leave when asked to
 * close. Built by
 * desktop_bench.py. */
#include <gtk/gtk.h>
#include <string.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window;
  if (argc > 1 && strcmp(argv[1], "chooser") == 0) {
    window = gtk_file_chooser_dialog_new("floor", NULL, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                         GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, NULL);
    /* The folder it is run in, as wavepick's window shows it. */
    gchar* here = g_get_current_dir();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(window), here);
    g_free(here);
  } else {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "floor");
  }
  gtk_window_set_default_size(GTK_WINDOW(window), 960, 600);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
