// The chooser's list is its own; its widgets are reached through the
// container tree (internal children included), and only documented
// properties are changed on them.
#include "desktop/name_column.h"

#include <gio/gio.h>

#include "desktop/showable_text.h"

namespace posix_dialog::desktop {
namespace {

// The column where the chooser's list model keeps each row's file (the
// toolkit's versions put it in different places), or -1: then the toolkit's
// own text shows.
int FileColumn(GtkTreeModel* model) {
  const int count = gtk_tree_model_get_n_columns(model);
  for (int column = 0; column < count; ++column) {
    if (g_type_is_a(gtk_tree_model_get_column_type(model, column), G_TYPE_FILE)) return column;
  }
  return -1;
}

// A cell's data function runs after the model's values are applied, so what
// it sets wins: the name from the file's own bytes, escaped where the
// toolkit's text would show a newline, hide a bidi control or turn two
// different invalid bytes into the same mark; and the middle cut.
void ShowName(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* iter,
              gpointer) {
  PangoEllipsizeMode mode = PANGO_ELLIPSIZE_NONE;
  g_object_get(cell, "ellipsize", &mode, nullptr);
  if (mode == PANGO_ELLIPSIZE_END) g_object_set(cell, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, nullptr);
  const int file_column = FileColumn(model);
  if (file_column < 0) return;
  GFile* file = nullptr;
  gtk_tree_model_get(model, iter, file_column, &file, -1);
  if (file == nullptr) return;
  if (char* name = g_file_get_basename(file)) {
    g_object_set(cell, "markup", ShowableMarkup(name).c_str(), nullptr);
    g_free(name);
  }
  g_object_unref(file);
}

void CutColumns(GtkTreeView* view) {
  const int count = static_cast<int>(gtk_tree_view_get_n_columns(view));
  for (int i = 0; i < count; ++i) {
    GtkTreeViewColumn* column = gtk_tree_view_get_column(view, i);
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    for (GList* cell = cells; cell != nullptr; cell = cell->next) {
      if (!GTK_IS_CELL_RENDERER_TEXT(cell->data)) continue;
      PangoEllipsizeMode mode = PANGO_ELLIPSIZE_NONE;
      g_object_get(cell->data, "ellipsize", &mode, nullptr);
      // Only the cell that names files; a folder column keeps its own cut.
      if (mode != PANGO_ELLIPSIZE_END) continue;
      gtk_tree_view_column_set_cell_data_func(column, GTK_CELL_RENDERER(cell->data), ShowName,
                                              nullptr, nullptr);
    }
    g_list_free(cells);
  }
}

void Visit(GtkWidget* widget, gpointer) {
  if (GTK_IS_TREE_VIEW(widget)) CutColumns(GTK_TREE_VIEW(widget));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Visit, nullptr);
}

}  // namespace

void ShowNamesApart(GtkWidget* chooser) { Visit(chooser, nullptr); }

}  // namespace posix_dialog::desktop
