// Editing the File name field.
#include "terminal/model/name_field.h"

#include <algorithm>
#include <utility>

#include "terminal/session/escape_sequences.h"

namespace posix_dialog::terminal {

void NameField::SetTyped(std::string text) {
  text_ = std::move(text);
  cursor_ = text_.size();
  mark_ = std::string::npos;
}

void NameField::SetPicked(std::string text) {
  SetTyped(std::move(text));
  MarkWhole();
}

void NameField::MarkWhole() {
  unmarked_.clear();
  mark_ = 0;
}

void NameField::Offer(const std::string& completion) {
  if (completion.size() <= text_.size()) return;
  // Shown in the entry's own spelling, since names differ by letter case
  // here; dropping the added part brings back the name as typed.
  unmarked_ = text_;
  mark_ = text_.size();
  text_ = completion;
}

void NameField::DropMarked() {
  text_ = unmarked_;
  cursor_ = std::min(cursor_, text_.size());
  Unmark();
}

NameField::EditResult NameField::Edit(const KeyEvent& event) {
  const bool marked = mark_ != std::string::npos;
  const std::string before = text_;
  bool inserted = false;
  switch (event.key) {
    case Key::kText:
      // A pasted path cut short would name another file: all or nothing.
      if ((marked ? unmarked_.size() : text_.size()) + event.text.size() > kMaxBytes) {
        touched_ = true;
        return EditResult::kRefused;
      }
      if (marked) DropMarked();
      text_.insert(cursor_, event.text);
      cursor_ += event.text.size();
      inserted = true;
      break;
    case Key::kLeft:
      Unmark();
      while (cursor_ > 0 && IsContinuationByte(text_[--cursor_])) {
      }
      break;
    case Key::kRight:
      if (marked) {  // accepts the completion
        Unmark();
        cursor_ = text_.size();
        break;
      }
      if (cursor_ < text_.size()) {
        ++cursor_;
        while (cursor_ < text_.size() && IsContinuationByte(text_[cursor_])) ++cursor_;
      }
      break;
    case Key::kHome:
    case Key::kLineStart:
      Unmark();
      cursor_ = 0;
      break;
    case Key::kEnd:
    case Key::kLineEnd:
      Unmark();
      cursor_ = text_.size();
      break;
    case Key::kBackspace: {
      if (marked) {  // drops the marked part first
        DropMarked();
        break;
      }
      std::size_t start = cursor_;
      while (start > 0 && IsContinuationByte(text_[--start])) {
      }
      text_.erase(start, cursor_ - start);
      cursor_ = start;
      break;
    }
    case Key::kDelete: {
      if (marked) {
        DropMarked();
        break;
      }
      std::size_t end = cursor_;
      if (end < text_.size()) ++end;
      while (end < text_.size() && IsContinuationByte(text_[end])) ++end;
      text_.erase(cursor_, end - cursor_);
      break;
    }
    case Key::kKillLine:
      if (marked) DropMarked();  // a suggestion is no text to keep
      text_.erase(0, cursor_);
      cursor_ = 0;
      break;
    case Key::kKillToEnd:
      if (marked) DropMarked();
      text_.erase(cursor_);
      break;
    case Key::kDeleteWord: {
      if (marked) DropMarked();
      // Back over separators, then over the word: "Other/deep.wav" loses
      // "deep.wav", then "Other/".
      const auto separator = [](char c) { return c == ' ' || c == '/'; };
      std::size_t start = cursor_;
      while (start > 0 && separator(text_[start - 1])) --start;
      while (start > 0 && !separator(text_[start - 1])) --start;
      text_.erase(start, cursor_ - start);
      cursor_ = start;
      break;
    }
    default: return EditResult::kNotAnEdit;
  }
  touched_ = true;
  if (inserted && cursor_ == text_.size()) return EditResult::kTypedAtEnd;
  return text_ == before ? EditResult::kKept : EditResult::kChanged;
}

}  // namespace posix_dialog::terminal
