// Cells are drawn from the list and the loaded details at the moment a row
// shows; the model holds nothing but the row count.
#include "desktop/folder_view.h"

#include <algorithm>
#include <ctime>

#include "core/names/path_text.h"
#include "desktop/folder_rows.h"
#include "i18n.h"
#include "wave/wave_words.h"

namespace posix_dialog::desktop {
namespace {

constexpr const char* kKey = "wavepick-sort-key";

FolderView* ViewOf(gpointer data) { return static_cast<FolderView*>(data); }

std::string Hex(const GdkRGBA& colour) {
  char text[8];
  g_snprintf(text, sizeof(text), "#%02x%02x%02x", static_cast<int>(colour.red * 255 + 0.5),
             static_cast<int>(colour.green * 255 + 0.5), static_cast<int>(colour.blue * 255 + 0.5));
  return text;
}

void SetText(GtkCellRenderer* cell, const std::string& text) {
  g_object_set(cell, "text", text.c_str(), nullptr);
}

void DrawIcon(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
              gpointer data) {
  const FolderView* view = ViewOf(data);
  const int row = RowOf(iter);
  if (static_cast<std::size_t>(row) >= view->list()->size()) return;
  const bool folder = view->list()->row(static_cast<std::size_t>(row)).is_folder;
  g_object_set(cell, "icon-name", folder ? "folder" : "audio-x-generic", nullptr);
}

// Escaped as everywhere, combining marks too where a twin would look the
// same; cut in the middle, since names differ at their ends.
void DrawName(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
              gpointer data) {
  const FolderView* view = ViewOf(data);
  const auto row = static_cast<std::size_t>(RowOf(iter));
  if (row >= view->list()->size()) return SetText(cell, "");
  const FolderEntry& entry = view->list()->row(row);
  const std::string markup = ShowableMarkup(entry.name, view->marks, view->list()->IsTwin(row));
  g_object_set(cell, "markup", markup.c_str(), "weight",
               entry.is_folder ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL, nullptr);
}

void DrawLength(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
                gpointer data) {
  const std::optional<FileDetails> details = ViewOf(data)->DetailsOf(RowOf(iter));
  SetText(cell, details && details->read() ? common::LengthText(details->format) : "");
}

// The format in full where the column holds it, else in short words
// ("11.025k 2ch f64"), as the terminal's list says it: a format cut at its
// end loses what tells sounds apart. Only the rows being drawn are
// measured, never the folder.
std::string FittingFormat(GtkTreeViewColumn* column, GtkCellRenderer* cell, GtkWidget* tree,
                          const common::WaveFormat& format) {
  std::string full = common::FormatText(format);
  int padding = 0;
  gtk_cell_renderer_get_padding(cell, &padding, nullptr);
  gint separator = 0;  // the view's gap between cells, taken from each column
  gtk_widget_style_get(tree, "horizontal-separator", &separator, nullptr);
  const int room = gtk_tree_view_column_get_width(column) - 2 * padding - separator;
  PangoLayout* layout = gtk_widget_create_pango_layout(tree, full.c_str());
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  g_object_unref(layout);
  return room <= 0 || width <= room ? full : common::ShortFormatText(format);
}

// "..." until the details come; what went wrong instead of the format.
void DrawFormat(GtkTreeViewColumn* column, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
                gpointer data) {
  const FolderView* view = ViewOf(data);
  const auto row = static_cast<std::size_t>(RowOf(iter));
  if (row >= view->list()->size() || view->list()->row(row).is_folder) return SetText(cell, "");
  const std::optional<FileDetails> details = view->DetailsOf(RowOf(iter));
  if (!details) return SetText(cell, "...");
  const std::string problem = common::DetailsProblemText(*details);
  // A system message comes in the locale's words: escaped as names are.
  const std::string text =
      problem.empty() ? FittingFormat(column, cell, view->tree(), details->format) : problem;
  g_object_set(cell, "markup", ShowableMarkup(text, view->marks).c_str(), nullptr);
}

void DrawSize(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
              gpointer data) {
  const std::optional<FileDetails> details = ViewOf(data)->DetailsOf(RowOf(iter));
  SetText(cell, details && details->is_regular() ? common::SizeText(details->size) : "");
}

void DrawDate(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel*, GtkTreeIter* iter,
              gpointer data) {
  const std::optional<FileDetails> details = ViewOf(data)->DetailsOf(RowOf(iter));
  SetText(cell, details && details->modified != 0 ? common::TimeText(details->modified) : "");
}

}  // namespace

FolderView::FolderView(const FolderList* list, const DetailsLoader* details)
    : list_(list), details_(details) {
  tree_ = gtk_tree_view_new();
  GtkTreeView* tree = GTK_TREE_VIEW(tree_);
  // The core's type-ahead, never the toolkit's search: that one reads rows
  // on the toolkit's thread, and a folder of link loops held it for 35 s.
  gtk_tree_view_set_enable_search(tree, FALSE);
  gtk_tree_view_set_headers_clickable(tree, TRUE);
  // The list's accessible object follows every row the model gains, with
  // signals for each: it is made when the list first takes the keyboard
  // (or a screen reader asks), never up front, or a huge folder would take
  // several times as long to show.
  g_signal_connect(tree_, "focus-in-event", G_CALLBACK(OnFocusIn), nullptr);
  // What the columns commonly hold, in the locale's words and numbers: a
  // date or a format may be wider in one language than in another.
  common::WaveFormat common_format;
  common_format.valid = true;
  common_format.format_tag = common::kFormatPcm;
  common_format.channels = 2;
  common_format.sample_rate = 44100;
  common_format.bits_per_sample = 16;
  std::tm common_day{};
  common_day.tm_year = 2026 - 1900;
  common_day.tm_mon = 11;
  common_day.tm_mday = 15;
  common_day.tm_hour = 9;
  common_day.tm_min = 30;
  common_day.tm_isdst = -1;
  name_column_ =
      AddColumn(_("Name"), "a take with a name 01.wav", 0.0f, SortKey::kName, true, DrawName);
  name_width_ = gtk_tree_view_column_get_fixed_width(name_column_);
  GtkCellRenderer* icon = gtk_cell_renderer_pixbuf_new();
  gtk_tree_view_column_pack_start(name_column_, icon, FALSE);
  gtk_cell_layout_reorder(GTK_CELL_LAYOUT(name_column_), icon, 0);
  gtk_tree_view_column_set_cell_data_func(name_column_, icon, DrawIcon, this, nullptr);
  gtk_tree_view_column_set_expand(name_column_, TRUE);
  AddColumn(_("Length"), common::ClockText(600.0), 1.0f, SortKey::kLength, true, DrawLength);
  AddColumn(_("Format"), common::FormatText(common_format), 0.0f, SortKey::kName, false,
            DrawFormat);
  AddColumn(_("Size"), common::SizeText(999900), 1.0f, SortKey::kSize, true, DrawSize);
  AddColumn(_("Modified"), common::TimeText(std::mktime(&common_day)), 0.0f, SortKey::kModified,
            true, DrawDate);
  // Every row the same height, known from the first: nothing is measured
  // row by row, whatever the folder's size.
  gtk_tree_view_set_fixed_height_mode(tree, TRUE);
  GtkTreeSelection* selection = gtk_tree_view_get_selection(tree);
  gtk_tree_selection_set_mode(selection, GTK_SELECTION_SINGLE);
  g_signal_connect(selection, "changed", G_CALLBACK(OnSelectionChanged), this);
  g_signal_connect(tree_, "style-updated", G_CALLBACK(OnStyleUpdated), this);

  scrolled_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled_), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled_), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(scrolled_), tree_);
  g_signal_connect(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree_)), "value-changed",
                   G_CALLBACK(OnValueChanged), this);
  g_signal_connect(gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(tree_)), "changed",
                   G_CALLBACK(OnWidthChanged), this);
  Reset(0);
  TakeColours();
}

FolderView::~FolderView() {
  if (laid_out_idle_ != 0) g_source_remove(laid_out_idle_);
  if (model_ != nullptr) g_object_unref(model_);
}

// The rows on screen are known only once the toolkit has laid the new rows
// out, after this turn of the loop: a filter that brings other rows into
// view scrolls nothing, and their details would never be asked for.
void FolderView::TellOnceLaidOut() {
  if (laid_out_idle_ != 0) return;
  laid_out_idle_ = g_idle_add(
      [](gpointer data) -> gboolean {
        FolderView* self = ViewOf(data);
        self->laid_out_idle_ = 0;
        if (self->scrolled_cb_) self->scrolled_cb_();
        return G_SOURCE_REMOVE;
      },
      this);
}

GtkTreeViewColumn* FolderView::AddColumn(const char* title, const std::string& widest, float align,
                                         SortKey key, bool sortable, GtkTreeCellDataFunc draw) {
  GtkCellRenderer* cell = gtk_cell_renderer_text_new();
  g_object_set(cell, "xalign", align, "ellipsize",
               key == SortKey::kName && sortable ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END,
               nullptr);
  GtkTreeViewColumn* column = gtk_tree_view_column_new();
  gtk_tree_view_column_set_title(column, title);
  gtk_tree_view_column_pack_start(column, cell, TRUE);
  gtk_tree_view_column_set_cell_data_func(column, cell, draw, this, nullptr);
  gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_resizable(column, TRUE);
  // Wide enough for what the column commonly holds, and for its title, in
  // the font shown: the widths are fixed, so no row is ever measured.
  int width = 0;
  for (const char* text : {widest.c_str(), title}) {
    PangoLayout* layout = gtk_widget_create_pango_layout(tree_, text);
    int text_width = 0;
    pango_layout_get_pixel_size(layout, &text_width, nullptr);
    g_object_unref(layout);
    width = std::max(width, text_width);
  }
  gtk_tree_view_column_set_fixed_width(column, width + 16);
  gtk_tree_view_column_set_clickable(column, sortable);
  if (sortable) {
    g_object_set_data(G_OBJECT(column), kKey, GINT_TO_POINTER(static_cast<int>(key) + 1));
    g_signal_connect(column, "clicked", G_CALLBACK(OnHeaderClicked), this);
  }
  gtk_tree_view_append_column(GTK_TREE_VIEW(tree_), column);
  columns_.push_back(column);
  return column;
}

std::optional<FileDetails> FolderView::DetailsOf(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= list_->size()) return std::nullopt;
  const FolderEntry& entry = list_->row(static_cast<std::size_t>(row));
  if (entry.is_folder) return std::nullopt;
  return details_->Find(ChildPath(list_->folder(), entry.name));
}

// Escapes take the theme's text colour as their ground and its ground as
// their text: they show in light, dark and high-contrast themes alike.
void FolderView::TakeColours() {
  GtkStyleContext* style = gtk_widget_get_style_context(tree_);
  GdkRGBA text;
  gtk_style_context_get_color(style, GTK_STATE_FLAG_NORMAL, &text);
  GdkRGBA* ground = nullptr;
  gtk_style_context_get(style, GTK_STATE_FLAG_NORMAL, "background-color", &ground, nullptr);
  marks.background = Hex(text);
  marks.foreground = ground != nullptr && ground->alpha > 0 ? Hex(*ground) : "#ffffff";
  if (ground != nullptr) gdk_rgba_free(ground);
}

void FolderView::OnStyleUpdated(GtkWidget*, gpointer data) {
  ViewOf(data)->TakeColours();
  ViewOf(data)->Redraw();
}

void FolderView::Reset(std::size_t rows) {
  GtkAdjustment* adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(tree_));
  syncing_ = true;
  GtkTreeModel* old = model_;
  model_ = NewFolderRows(list_, std::min(rows, list_->size()));
  gtk_tree_view_set_model(GTK_TREE_VIEW(tree_), model_);
  if (old != nullptr) g_object_unref(old);
  gtk_adjustment_set_value(adjustment, 0);
  syncing_ = false;
  brought_row_ = -1;
  ShowSelection();
  TellOnceLaidOut();
}

void FolderView::Grow(std::size_t rows) {
  syncing_ = true;
  GrowFolderRows(model_, std::min(rows, list_->size()));
  syncing_ = false;
  TellOnceLaidOut();
}

std::size_t FolderView::rows() const { return FolderRowsCount(model_); }

void FolderView::ShowSelection(bool keep_view) {
  GtkTreeView* tree = GTK_TREE_VIEW(tree_);
  GtkTreeSelection* selection = gtk_tree_view_get_selection(tree);
  syncing_ = true;
  const int row = list_->selected();
  if (row < 0 || static_cast<std::size_t>(row) >= FolderRowsCount(model_)) {
    gtk_tree_selection_unselect_all(selection);
  } else {
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    // Rows told later or redrawn keep the view where the person scrolled it
    // (setting the cursor would scroll to it); a selection not shown yet,
    // its row only now told, is brought into view.
    const bool settled =
        keep_view && row == brought_row_ && gtk_tree_selection_path_is_selected(selection, path);
    if (!settled) {
      gtk_tree_view_set_cursor(tree, path, nullptr, FALSE);
      gtk_tree_selection_select_path(selection, path);
      // Only when it is out of view: a row in view stays where it is.
      GtkTreePath* first = nullptr;
      GtkTreePath* last = nullptr;
      bool in_view = false;
      if (gtk_tree_view_get_visible_range(tree, &first, &last)) {
        in_view = gtk_tree_path_compare(first, path) < 0 && gtk_tree_path_compare(path, last) < 0;
        gtk_tree_path_free(first);
        gtk_tree_path_free(last);
      }
      if (!in_view) gtk_tree_view_scroll_to_cell(tree, path, nullptr, TRUE, 0.3f, 0.0f);
    }
    brought_row_ = row;
    gtk_tree_path_free(path);
  }
  syncing_ = false;
}

void FolderView::Redraw() { gtk_widget_queue_draw(tree_); }

void FolderView::ShowSort(const SortOrder& shown) {
  for (GtkTreeViewColumn* column : columns_) {
    const int key = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(column), kKey)) - 1;
    const bool this_one = key == static_cast<int>(shown.key);
    gtk_tree_view_column_set_sort_indicator(column, this_one);
    gtk_tree_view_column_set_sort_order(
        column, shown.descending ? GTK_SORT_DESCENDING : GTK_SORT_ASCENDING);
  }
}

std::vector<int> FolderView::VisibleRows() const {
  std::vector<int> rows;
  GtkTreePath* first = nullptr;
  GtkTreePath* last = nullptr;
  if (!gtk_widget_get_realized(tree_) ||
      !gtk_tree_view_get_visible_range(GTK_TREE_VIEW(tree_), &first, &last)) {
    return rows;
  }
  const int from = gtk_tree_path_get_indices(first)[0];
  const int to = gtk_tree_path_get_indices(last)[0];
  gtk_tree_path_free(first);
  gtk_tree_path_free(last);
  for (int row = from; row <= to; ++row) rows.push_back(row);
  return rows;
}

gboolean FolderView::OnFocusIn(GtkWidget* tree, GdkEvent*, gpointer) {
  AtkObject* accessible = gtk_widget_get_accessible(tree);
  if (atk_object_get_name(accessible) == nullptr || *atk_object_get_name(accessible) == '\0') {
    atk_object_set_name(accessible, _("Files"));
  }
  return FALSE;
}

void FolderView::OnSelectionChanged(GtkTreeSelection* selection, gpointer data) {
  FolderView* self = ViewOf(data);
  if (self->syncing_ || !self->selected_) return;
  GtkTreeIter iter;
  const int row = gtk_tree_selection_get_selected(selection, nullptr, &iter) ? RowOf(&iter) : -1;
  self->brought_row_ = row;  // the person's own choice: in view as they left it
  self->selected_(row);
}

// A second click on the same header turns the order round.
void FolderView::OnHeaderClicked(GtkTreeViewColumn* column, gpointer data) {
  FolderView* self = ViewOf(data);
  const auto key =
      static_cast<SortKey>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(column), kKey)) - 1);
  SortOrder order{key, false};
  if (self->list_->sort().key == key) order.descending = !self->list_->sort().descending;
  if (self->sort_) self->sort_(order);
}

// Where the list is narrower than its columns (a small window, a language's
// wider words, a wide places sidebar), the name column gives way first,
// down to half its width, its names cut in the middle with a mark; then, as
// in the terminal, the date, size, format and length columns leave in that
// order. No column passes out of sight unmarked, half drawn at the edge.
// Only when the list's width changes: a column the person drags keeps its
// width.
void FolderView::OnWidthChanged(GtkAdjustment* adjustment, gpointer data) {
  FolderView* self = ViewOf(data);
  const int shown = static_cast<int>(gtk_adjustment_get_page_size(adjustment));
  if (shown <= 0 || shown == self->shown_width_) return;
  self->shown_width_ = shown;
  const int least_name = self->name_width_ / 2;
  std::size_t kept = self->columns_.size();  // the name column, then the others in order
  int others = 0;
  for (std::size_t i = 1; i < kept; ++i) {
    others += gtk_tree_view_column_get_fixed_width(self->columns_[i]);
  }
  while (kept > 1 && shown - others < least_name) {
    --kept;
    others -= gtk_tree_view_column_get_fixed_width(self->columns_[kept]);
  }
  for (std::size_t i = 1; i < self->columns_.size(); ++i) {
    gtk_tree_view_column_set_visible(self->columns_[i], i < kept);
  }
  const int width = std::clamp(shown - others, least_name, self->name_width_);
  if (width != gtk_tree_view_column_get_fixed_width(self->name_column_)) {
    gtk_tree_view_column_set_fixed_width(self->name_column_, width);
  }
}

void FolderView::OnValueChanged(GtkAdjustment*, gpointer data) {
  if (ViewOf(data)->scrolled_cb_) ViewOf(data)->scrolled_cb_();
}

}  // namespace posix_dialog::desktop
