// The Open dialog's state and key handling, with no terminal and no file
// system: fed one key at a time, it says what the controller must do next.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "folder_listing.h"
#include "keys.h"

namespace terminal_dialog {

enum class Step {
  kContinue,    // redraw and read the next key
  kOpenFolder,  // open request(): a name in the folder, or ".." for the parent
  kConfirm,     // the user confirmed request(), the name as typed or picked
  kCancel,
};

class DialogModel {
 public:
  explicit DialogModel(std::vector<std::string> patterns);

  // Shows a newly read folder; `problem` is a message for the user, or empty.
  // Clears the name field and selects the first entry.
  void ShowFolder(std::string folder, std::vector<FolderEntry> entries, std::string problem);

  // The number of list rows on screen; paging and scrolling follow it.
  void SetPageRows(int rows);

  void SetName(std::string name);
  void SetMessage(std::string message) { message_ = std::move(message); }

  Step Feed(const KeyEvent& event);

  // The text that kOpenFolder or kConfirm acts on.
  const std::string& request() const { return request_; }

  const std::string& folder() const { return folder_; }
  std::size_t visible_count() const { return visible_.size(); }
  const FolderEntry& visible(std::size_t row) const { return entries_[visible_[row]]; }
  // The selected row, or -1 when the list is empty.
  int selected() const { return selected_; }
  int top() const { return top_; }
  const std::string& name() const { return name_; }
  std::size_t cursor() const { return cursor_; }
  bool show_preview() const { return show_preview_; }
  const std::string& message() const { return message_; }

 private:
  void Refilter();
  void Select(int row);
  Step Submit();
  void EditName(const KeyEvent& event);
  void JumpToName();

  std::vector<std::string> patterns_;
  std::string folder_;
  std::vector<FolderEntry> entries_;  // as listed
  std::vector<std::size_t> visible_;  // indexes into entries_: folders first, natural order
  int selected_ = -1;
  int top_ = 0;
  int page_rows_ = 1;
  std::string name_;
  std::size_t cursor_ = 0;  // byte offset into name_
  bool list_focus_ = true;  // the last key moved in the list rather than edited the name
  bool show_hidden_ = false;
  bool show_preview_ = true;
  // Type-ahead memory: the name at the last jump and the row it found, and
  // the last name that matched nothing. Reset whenever the list changes.
  std::string jump_name_;
  std::size_t jump_row_ = 0;
  std::string missed_name_;
  std::string message_;
  std::string request_;
};

}  // namespace terminal_dialog
