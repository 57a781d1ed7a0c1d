// The chooser's list is its own; its widgets are reached through the
// container tree (internal children included), and only documented
// properties are changed on them.
#include "desktop/name_column.h"

namespace posix_dialog::desktop {
namespace {

// The list's model asks each row to be cut at the end; a cell's data
// function runs after the model's values are applied, so the middle wins.
void CutInTheMiddle(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter*,
                    gpointer) {
  PangoEllipsizeMode mode = PANGO_ELLIPSIZE_NONE;
  g_object_get(cell, "ellipsize", &mode, nullptr);
  if (mode == PANGO_ELLIPSIZE_END) g_object_set(cell, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, nullptr);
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
      gtk_tree_view_column_set_cell_data_func(column, GTK_CELL_RENDERER(cell->data), CutInTheMiddle,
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

void CutNamesInTheMiddle(GtkWidget* chooser) { Visit(chooser, nullptr); }

}  // namespace posix_dialog::desktop
