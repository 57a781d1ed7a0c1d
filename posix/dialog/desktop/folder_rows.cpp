// A flat GtkTreeModel over a row count: the view asks for iterators and
// gets row numbers back.
#include "desktop/folder_rows.h"

namespace posix_dialog::desktop {
namespace {

// Answers a view's questions about a flat list by arithmetic on row numbers: a path's single
// index, an iterator's user_data and the cell value are the same number. Iterators are filled in
// by Set, which checks the row against `count`, so stepping past either end gives FALSE.
// NewFolderRows makes a model with a starting count, and GrowFolderRows raises it one row at a
// time, telling the views of each.
struct FolderRows {
  GObject parent;
  const FolderList* list;
  gint count;
  gint stamp;
};

struct FolderRowsClass {
  GObjectClass parent;
};

GType folder_rows_get_type();
void folder_rows_model_init(GtkTreeModelIface* iface);

// The macro defines folder_rows_get_type and finds the two init functions below by their name
// prefix, so those names must match.
G_DEFINE_TYPE_WITH_CODE(FolderRows, folder_rows, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, folder_rows_model_init))

FolderRows* Rows(GtkTreeModel* model) {
  return G_TYPE_CHECK_INSTANCE_CAST(model, folder_rows_get_type(), FolderRows);
}

void folder_rows_init(FolderRows* rows) { rows->stamp = g_random_int(); }

void folder_rows_class_init(FolderRowsClass*) {}

// Rows never have children and stay valid as long as the model: what a
// fixed-height view needs to skip asking row by row.
GtkTreeModelFlags GetFlags(GtkTreeModel*) {
  return static_cast<GtkTreeModelFlags>(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

gint GetNColumns(GtkTreeModel*) { return 1; }

GType GetColumnType(GtkTreeModel*, gint) { return G_TYPE_INT; }

gboolean Set(FolderRows* rows, GtkTreeIter* iter, gint row) {
  if (row < 0 || row >= rows->count) {
    // A zero stamp marks the iterator as invalid, by GTK's custom.
    iter->stamp = 0;
    return FALSE;
  }
  iter->stamp = rows->stamp;
  // The number sits in the pointer itself: an iterator owns no memory and stays good as rows are
  // appended.
  iter->user_data = GINT_TO_POINTER(row);
  return TRUE;
}

gboolean GetIter(GtkTreeModel* model, GtkTreeIter* iter, GtkTreePath* path) {
  // A deeper path would name a child row, and there are none.
  if (gtk_tree_path_get_depth(path) != 1) return FALSE;
  return Set(Rows(model), iter, gtk_tree_path_get_indices(path)[0]);
}

GtkTreePath* GetPath(GtkTreeModel*, GtkTreeIter* iter) {
  return gtk_tree_path_new_from_indices(RowOf(iter), -1);
}

void GetValue(GtkTreeModel*, GtkTreeIter* iter, gint, GValue* value) {
  g_value_init(value, G_TYPE_INT);
  g_value_set_int(value, RowOf(iter));
}

gboolean IterNext(GtkTreeModel* model, GtkTreeIter* iter) {
  // With 3 rows, going on from row 2 asks for row 3, which Set refuses: the walk ends.
  return Set(Rows(model), iter, RowOf(iter) + 1);
}

gboolean IterPrevious(GtkTreeModel* model, GtkTreeIter* iter) {
  return Set(Rows(model), iter, RowOf(iter) - 1);
}

gboolean IterChildren(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent) {
  if (parent != nullptr) return FALSE;
  // No parent means the top level, whose first row is 0; an empty model gives FALSE.
  return Set(Rows(model), iter, 0);
}

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }

gint IterNChildren(GtkTreeModel* model, GtkTreeIter* iter) {
  return iter == nullptr ? Rows(model)->count : 0;
}

gboolean IterNthChild(GtkTreeModel* model, GtkTreeIter* iter, GtkTreeIter* parent, gint n) {
  if (parent != nullptr) return FALSE;
  return Set(Rows(model), iter, n);
}

gboolean IterParent(GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) { return FALSE; }

void folder_rows_model_init(GtkTreeModelIface* iface) {
  iface->get_flags = GetFlags;
  iface->get_n_columns = GetNColumns;
  iface->get_column_type = GetColumnType;
  iface->get_iter = GetIter;
  iface->get_path = GetPath;
  iface->get_value = GetValue;
  iface->iter_next = IterNext;
  iface->iter_previous = IterPrevious;
  iface->iter_children = IterChildren;
  iface->iter_has_child = IterHasChild;
  iface->iter_n_children = IterNChildren;
  iface->iter_nth_child = IterNthChild;
  iface->iter_parent = IterParent;
}

}  // namespace

GtkTreeModel* NewFolderRows(const FolderList* list, std::size_t count) {
  auto* rows = static_cast<FolderRows*>(g_object_new(folder_rows_get_type(), nullptr));
  rows->list = list;
  rows->count = static_cast<gint>(count);
  // The caller owns the reference g_object_new returned.
  return GTK_TREE_MODEL(rows);
}

void GrowFolderRows(GtkTreeModel* model, std::size_t count) {
  FolderRows* rows = Rows(model);
  // A count no higher than the present one changes nothing: rows are never taken away here.
  while (rows->count < static_cast<gint>(count)) {
    GtkTreeIter iter;
    // The count rises before Set runs: at 5 rows, Set gets row 5 and checks it against 6. Views
    // asking about the new row during the signal find it too.
    Set(rows, &iter, rows->count++);
    GtkTreePath* path = gtk_tree_path_new_from_indices(RowOf(&iter), -1);
    gtk_tree_model_row_inserted(model, path, &iter);
    gtk_tree_path_free(path);
  }
}

std::size_t FolderRowsCount(GtkTreeModel* model) {
  return static_cast<std::size_t>(Rows(model)->count);
}

}  // namespace posix_dialog::desktop
