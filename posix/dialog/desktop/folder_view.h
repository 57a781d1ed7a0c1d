// The list of the desktop dialog: a GtkTreeView in fixed-height mode over
// FolderRows, so that no row is ever measured or copied. Columns as in the
// terminal's list (name, length, format, size, date), each drawn from the
// core's list and the details loaded for the rows on screen; a click on a
// header asks for that order.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "core/details/details_loader.h"
#include "core/list/folder_list.h"
#include "desktop/showable_text.h"

namespace posix_dialog::desktop {

class FolderView {
 public:
  // Shows `list` with the details in `details`; both must outlive it.
  FolderView(const FolderList* list, const DetailsLoader* details);
  ~FolderView();
  FolderView(const FolderView&) = delete;
  FolderView& operator=(const FolderView&) = delete;

  // The scrolled list, for the layout; the tree view, for focus and keys.
  GtkWidget* widget() const { return scrolled_; }
  GtkWidget* tree() const { return tree_; }

  // The person selected `row` (-1: none) by mouse or keys.
  void OnSelected(std::function<void(int row)> selected) { selected_ = std::move(selected); }
  // Asked for another order by a header click.
  void OnSort(std::function<void(SortOrder)> sort) { sort_ = std::move(sort); }
  // The rows shown or the details changed: the caller asks for details.
  void OnScrolled(std::function<void()> scrolled) { scrolled_cb_ = std::move(scrolled); }

  // A fresh model of the list's first `rows` rows (a new folder or filter):
  // the view forgets the old rows at once. The list's selection shows.
  void Reset(std::size_t rows);
  // Tells the view of the list's rows up to `rows`, appended since.
  void Grow(std::size_t rows);
  // The rows the view has been told of.
  std::size_t rows() const;
  // The list's selection, shown and scrolled to (with rows around it).
  // With `keep_view` (rows told or redrawn, not a move of the person's), the
  // view scrolls only to a selection it has not shown yet.
  void ShowSelection(bool keep_view = false);
  // Redraws the rows on screen (details came).
  void Redraw();
  // The header shows `shown` (and the order asked for, while it is made).
  void ShowSort(const SortOrder& shown);
  // The rows on screen, first to last; empty when none.
  std::vector<int> VisibleRows() const;

 private:
  static void OnSelectionChanged(GtkTreeSelection* selection, gpointer self);
  static gboolean OnFocusIn(GtkWidget* tree, GdkEvent* event, gpointer);
  static void OnHeaderClicked(GtkTreeViewColumn* column, gpointer self);
  static void OnStyleUpdated(GtkWidget* widget, gpointer self);
  static void OnValueChanged(GtkAdjustment* adjustment, gpointer self);
  static void OnWidthChanged(GtkAdjustment* adjustment, gpointer self);
  // `widest`: a common longest text of the column.
  GtkTreeViewColumn* AddColumn(const char* title, const std::string& widest, float align,
                               SortKey key, bool sortable, GtkTreeCellDataFunc draw);
  void TakeColours();
  void TellOnceLaidOut();

  const FolderList* list_;
  const DetailsLoader* details_;
  GtkWidget* scrolled_;
  GtkWidget* tree_;
  GtkTreeModel* model_ = nullptr;
  std::vector<GtkTreeViewColumn*> columns_;
  GtkTreeViewColumn* name_column_ = nullptr;
  int name_width_ = 0;   // the name column's width when there is room
  int shown_width_ = 0;  // the list's width the columns were fitted to
  std::function<void(int)> selected_;
  std::function<void(SortOrder)> sort_;
  std::function<void()> scrolled_cb_;
  bool syncing_ = false;
  guint laid_out_idle_ = 0;  // tells scrolled_cb_ once new rows are laid out
  int brought_row_ = -1;     // the selected row last marked (and brought into view)

 public:
  // For the cells' drawing functions.
  MarkColours marks;
  const FolderList* list() const { return list_; }
  std::optional<FileDetails> DetailsOf(int row) const;
};

}  // namespace posix_dialog::desktop
