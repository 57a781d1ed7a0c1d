// The core's list as a GtkTreeModel: rows are the FolderList's rows, an
// iterator is a row number, and nothing is copied, so a list of a million
// rows costs the model nothing. Every cell is drawn by the view from the
// list itself; the model only says how many rows there are.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>

#include "core/list/folder_list.h"

namespace posix_dialog::desktop {

// A new model of `count` rows of `list`, which must outlive it. The count
// is the model's own until Grow(): the list may gain rows meanwhile, and
// the view learns of them only through the model. One column: the row
// number (G_TYPE_INT).
GtkTreeModel* NewFolderRows(const FolderList* list, std::size_t count);

// Tells the model's views of rows appended after its count, up to `count`.
void GrowFolderRows(GtkTreeModel* model, std::size_t count);

// The rows the model says there are.
std::size_t FolderRowsCount(GtkTreeModel* model);

// The row `iter` stands for.
inline int RowOf(GtkTreeIter* iter) { return GPOINTER_TO_INT(iter->user_data); }

}  // namespace posix_dialog::desktop
