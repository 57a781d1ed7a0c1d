// Key handling of the terminal Open dialog.
#include "dialog_model.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "file_types.h"
#include "natural_order.h"

namespace terminal_dialog {
namespace {

// Keeps the state of an Open dialog: a folder's entries, the rows shown, the selection with its
// scroll position, and the name being typed. Feed takes one key, changes that state and returns a
// Step; for kOpenFolder and kConfirm the folder or name wanted is left in request_. visible_ holds
// indices into entries_, so Refilter must follow a change of entries_ or of the hidden setting,
// and Select must come after it to bring selected_ and top_ back in range.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

DialogModel::DialogModel(std::vector<std::string> patterns) : patterns_(std::move(patterns)) {}

void DialogModel::ShowFolder(std::string folder, std::vector<FolderEntry> entries,
                             std::string problem) {
  folder_ = std::move(folder);
  entries_ = std::move(entries);
  // Stays until the next key, when Feed clears it.
  message_ = std::move(problem);
  name_.clear();
  cursor_ = 0;
  list_focus_ = true;
  top_ = 0;
  selected_ = -1;
  Refilter();
  Select(0);
}

// Only what is shown gets sorted: on a huge folder most entries are not.
void DialogModel::Refilter() {
  visible_.clear();
  // Both remembered names speak of rows that are about to change, so JumpToName must start afresh.
  jump_name_.clear();
  missed_name_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const FolderEntry& entry = entries_[i];
    if (!show_hidden_ && entry.name[0] == '.') continue;
    if (entry.is_folder || MatchesFileType(entry.name, patterns_)) visible_.push_back(i);
  }
  std::vector<std::pair<std::string, std::size_t>> keyed;
  keyed.reserve(visible_.size());
  for (std::size_t index : visible_) {
    const FolderEntry& entry = entries_[index];
    // The leading digit sorts folders before files; the index settles equal keys, which keeps
    // those entries in their original order.
    keyed.emplace_back((entry.is_folder ? "0" : "1") + NaturalSortKey(entry.name), index);
  }
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t row = 0; row < keyed.size(); ++row) visible_[row] = keyed[row].second;
}

void DialogModel::SetPageRows(int rows) {
  page_rows_ = std::max(1, rows);
  Select(selected_);
}

void DialogModel::SetName(std::string name) {
  name_ = std::move(name);
  cursor_ = name_.size();
}

// Takes a row out of range and clamps it, so callers can pass selected_ plus or minus a page
// unchecked; -1 stands for an empty list.
void DialogModel::Select(int row) {
  const int count = static_cast<int>(visible_.size());
  selected_ = count == 0 ? -1 : std::clamp(row, 0, count - 1);
  if (selected_ < 0) {
    top_ = 0;
    return;
  }
  if (selected_ < top_) top_ = selected_;
  // Scrolls just far enough: with 10 rows a page and top_ 0, selecting row 25 gives top_ 16,
  // showing rows 16 to 25.
  if (selected_ >= top_ + page_rows_) top_ = selected_ - page_rows_ + 1;
  // After the list shrinks or the page grows, this pulls top_ back so that no blank rows are left
  // while entries remain above.
  top_ = std::clamp(top_, 0, std::max(0, count - page_rows_));
}

Step DialogModel::Feed(const KeyEvent& event) {
  message_.clear();
  const int count = static_cast<int>(visible_.size());
  int target = selected_;
  switch (event.key) {
    case Key::kEscape: return Step::kCancel;
    case Key::kEnter: return Submit();
    case Key::kUp: target = selected_ - 1; break;
    case Key::kDown: target = selected_ + 1; break;
    case Key::kPageUp: target = selected_ - page_rows_; break;
    case Key::kPageDown: target = selected_ + page_rows_; break;
    case Key::kHome: target = 0; break;
    case Key::kEnd: target = count - 1; break;
    case Key::kToggleHidden: {
      // Remembered by name, since Refilter renumbers the rows; an entry that has just become
      // hidden is not found, and row 0 is selected.
      const std::string keep = selected_ >= 0 ? visible(selected_).name : "";
      show_hidden_ = !show_hidden_;
      Refilter();
      int row = 0;
      for (std::size_t i = 0; i < visible_.size(); ++i) {
        if (entries_[visible_[i]].name == keep) row = static_cast<int>(i);
      }
      Select(row);
      return Step::kContinue;
    }
    case Key::kTogglePreview: show_preview_ = !show_preview_; return Step::kContinue;
    case Key::kBackspace:
      if (name_.empty()) {
        request_ = "..";
        return Step::kOpenFolder;
      }
      EditName(event);
      return Step::kContinue;
    default: EditName(event); return Step::kContinue;
  }
  if (count == 0) return Step::kContinue;
  Select(target);
  list_focus_ = true;
  // A highlighted file replaces the typed name, while a folder leaves it alone; Submit relies on
  // list_focus_ to tell which of the two Enter means.
  if (!visible(selected_).is_folder) SetName(visible(selected_).name);
  return Step::kContinue;
}

Step DialogModel::Submit() {
  const FolderEntry* picked = selected_ >= 0 ? &visible(selected_) : nullptr;
  // A highlighted folder wins over a typed name only while the list has the focus; once the name
  // is edited, Enter confirms the name instead.
  if (picked != nullptr && picked->is_folder && (list_focus_ || name_.empty())) {
    request_ = picked->name;
    return Step::kOpenFolder;
  }
  if (!name_.empty()) {
    request_ = name_;
    return Step::kConfirm;
  }
  if (picked != nullptr) {
    request_ = picked->name;
    return Step::kConfirm;
  }
  return Step::kContinue;
}

void DialogModel::EditName(const KeyEvent& event) {
  switch (event.key) {
    case Key::kText:
      name_.insert(cursor_, event.text);
      cursor_ += event.text.size();
      break;
    case Key::kLeft:
      // The test itself moves the cursor, stopping on the first byte that is not a continuation:
      // after a two-byte letter it goes back by 2.
      while (cursor_ > 0 && IsContinuationByte(name_[--cursor_])) {
      }
      break;
    case Key::kRight:
      if (cursor_ < name_.size()) {
        ++cursor_;
        while (cursor_ < name_.size() && IsContinuationByte(name_[cursor_])) ++cursor_;
      }
      break;
    case Key::kBackspace: {
      std::size_t start = cursor_;
      while (start > 0 && IsContinuationByte(name_[--start])) {
      }
      name_.erase(start, cursor_ - start);
      cursor_ = start;
      break;
    }
    case Key::kDelete: {
      std::size_t end = cursor_;
      if (end < name_.size()) ++end;
      while (end < name_.size() && IsContinuationByte(name_[end])) ++end;
      name_.erase(cursor_, end - cursor_);
      break;
    }
    case Key::kKillLine:
      name_.erase(0, cursor_);
      cursor_ = 0;
      break;
    case Key::kDeleteWord: {
      // Back over separators, then over the word: "Other/deep.wav" loses
      // "deep.wav", then "Other/".
      const auto separator = [](char c) { return c == ' ' || c == '/'; };
      std::size_t start = cursor_;
      while (start > 0 && separator(name_[start - 1])) --start;
      while (start > 0 && !separator(name_[start - 1])) --start;
      name_.erase(start, cursor_ - start);
      cursor_ = start;
      break;
    }
    default: return;
  }
  // Reached by cursor moves as well as edits, so even Left or Right hands Enter over to the typed
  // name.
  list_focus_ = false;
  JumpToName();
}

// Type-ahead, as the platform's lists do it: the list follows the typed name
// to the first entry that starts with it, while the name stays as typed.
void DialogModel::JumpToName() {
  if (name_.empty()) return;
  const auto starts_with_name = [this](const std::string& entry) {
    if (entry.size() < name_.size()) return false;
    for (std::size_t i = 0; i < name_.size(); ++i) {
      // The casts matter: tolower is undefined for negative values other than EOF, which bytes
      // above 0x7f can be where char is signed.
      if (std::tolower(static_cast<unsigned char>(entry[i])) !=
          std::tolower(static_cast<unsigned char>(name_[i]))) {
        return false;
      }
    }
    return true;
  };
  const auto extends = [this](const std::string& earlier) {
    return !earlier.empty() && name_.compare(0, earlier.size(), earlier) == 0;
  };
  // What matches a longer name also matches its beginning: a name that grew
  // from one that matched nothing matches nothing, and one that grew from
  // the last jump's name cannot match before that jump's row. So typing on
  // costs the same in a huge folder as in a small one.
  if (extends(missed_name_)) return;
  // Starts at the jump's own row, which may still match: if "dr" led to row 7, "dru" is tried from
  // row 7 on.
  const std::size_t start = extends(jump_name_) ? jump_row_ : 0;
  for (std::size_t row = start; row < visible_.size(); ++row) {
    if (starts_with_name(entries_[visible_[row]].name)) {
      Select(static_cast<int>(row));
      jump_name_ = name_;
      jump_row_ = row;
      return;
    }
  }
  // The last jump is kept beside the miss, so deleting the letter that failed resumes from that
  // jump's row.
  missed_name_ = name_;
}

}  // namespace terminal_dialog
