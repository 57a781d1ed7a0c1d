// Each folder of the path is a row, from the root down; names escaped.
#include "desktop/look_in_bar.h"

#include "core/names/path_text.h"
#include "i18n.h"

namespace posix_dialog::desktop {

LookInBar::LookInBar() {
  box_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  // TRANSLATORS: the window's mnemonics (Look in, File name, Files of type,
  // Play and Stop, Auto-play) must differ from each other and from those
  // of GTK's own Open and Cancel in your language.
  GtkWidget* label = gtk_label_new_with_mnemonic(_("Look _in:"));
  folders_ = gtk_list_store_new(1, G_TYPE_STRING);
  combo_ = gtk_combo_box_new_with_model(GTK_TREE_MODEL(folders_));
  GtkCellRenderer* icon = gtk_cell_renderer_pixbuf_new();
  g_object_set(icon, "icon-name", "folder", nullptr);
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  g_object_set(text, "ellipsize", PANGO_ELLIPSIZE_START, nullptr);
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo_), icon, FALSE);
  gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(combo_), text, TRUE);
  gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(combo_), text, "markup", 0);
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), combo_);
  GtkWidget* up = gtk_button_new_from_icon_name("go-up-symbolic", GTK_ICON_SIZE_BUTTON);
  // TRANSLATORS: Alt+Up is the key, and stays as written.
  gtk_widget_set_tooltip_text(up, _("Up one level (Alt+Up)"));
  atk_object_set_name(gtk_widget_get_accessible(up), _("Up one level"));
  gtk_box_pack_start(GTK_BOX(box_), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box_), combo_, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box_), up, FALSE, FALSE, 0);
  // Asks for little width: a deep path never widens the window.
  gtk_widget_set_size_request(combo_, 120, -1);
  g_signal_connect(combo_, "changed", G_CALLBACK(OnChanged), this);
  g_signal_connect(up, "clicked", G_CALLBACK(OnUp), this);
}

LookInBar::~LookInBar() { g_object_unref(folders_); }

void LookInBar::Show(const std::string& folder, const MarkColours& marks) {
  syncing_ = true;
  gtk_list_store_clear(folders_);
  paths_.clear();
  std::string path = folder;
  std::vector<std::string> chain;
  for (;;) {
    chain.insert(chain.begin(), path);
    if (path == "/" || path.empty()) break;
    const std::size_t slash = path.rfind('/');
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
  for (std::size_t depth = 0; depth < chain.size(); ++depth) {
    const std::string name = chain[depth] == "/" ? "/" : LastComponent(chain[depth]);
    const std::string markup = ShowableMarkup(name, marks);
    gtk_list_store_insert_with_values(folders_, nullptr, -1, 0, markup.c_str(), -1);
    paths_.push_back(chain[depth]);
  }
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo_), static_cast<int>(paths_.size()) - 1);
  syncing_ = false;
}

void LookInBar::OnChanged(GtkComboBox* combo, gpointer data) {
  auto* self = static_cast<LookInBar*>(data);
  const int active = gtk_combo_box_get_active(combo);
  if (self->syncing_ || active < 0 || !self->chosen_) return;
  if (static_cast<std::size_t>(active) + 1 == self->paths_.size()) return;
  self->chosen_(self->paths_[static_cast<std::size_t>(active)]);
}

void LookInBar::OnUp(GtkButton*, gpointer data) {
  auto* self = static_cast<LookInBar*>(data);
  if (self->chosen_) self->chosen_("..");
}

}  // namespace posix_dialog::desktop
