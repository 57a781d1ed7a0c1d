// "Look in": the folder shown and each folder above it, in a combo box as
// the platform's Open dialog has it, and a button that goes up one level.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/showable_text.h"

namespace posix_dialog::desktop {

class LookInBar {
 public:
  LookInBar();
  ~LookInBar();
  LookInBar(const LookInBar&) = delete;
  LookInBar& operator=(const LookInBar&) = delete;

  GtkWidget* widget() const { return box_; }

  // Called with the folder the person chose, or ".." for the Up button.
  void OnChosen(std::function<void(const std::string& folder)> chosen) {
    chosen_ = std::move(chosen);
  }
  // Shows `folder` (absolute) and the folders above it.
  void Show(const std::string& folder, const MarkColours& marks);

 private:
  static void OnChanged(GtkComboBox* combo, gpointer self);
  static void OnUp(GtkButton* button, gpointer self);

  GtkWidget* box_;
  GtkWidget* combo_;
  GtkListStore* folders_;  // a few rows: the path's folders, deepest last
  std::vector<std::string> paths_;
  std::function<void(const std::string&)> chosen_;
  bool syncing_ = false;
};

}  // namespace posix_dialog::desktop
