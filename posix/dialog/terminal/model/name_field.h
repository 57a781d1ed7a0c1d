// The Open dialog's File name field as a value: its text, the cursor, the
// marked completion, and the editing keys, with no list and no terminal.
#pragma once

#include <cstddef>
#include <string>

#include "terminal/keys/keys.h"

namespace posix_dialog::terminal {

class NameField {
 public:
  // What an editing key did, so that the list can follow the text.
  enum class EditResult {
    kNotAnEdit,   // not an editing key: the field is as it was
    kKept,        // the text is as it was (the cursor or the mark may have moved)
    kChanged,     // the text changed
    kTypedAtEnd,  // text was typed and the cursor is at the end: a completion may follow
    kRefused,     // text that would make the name longer than kMaxBytes: nothing changed
  };

  // The most bytes that typing and pasting make the text: what a path can be.
  static constexpr std::size_t kMaxBytes = 4096;

  const std::string& text() const { return text_; }
  // A byte offset into text(), always at the start of a UTF-8 character.
  std::size_t cursor() const { return cursor_; }
  // The marked part of text() runs from mark() to its end; npos for none.
  std::size_t mark() const { return mark_; }
  // The text without an offered completion: what the user typed. A name
  // marked whole (picked from the list) counts as typed.
  const std::string& typed() const {
    return mark_ == std::string::npos || mark_ == 0 ? text_ : unmarked_;
  }
  // True once an editing key reached the field; a new (default) field is not.
  bool touched() const { return touched_; }

  // Sets the text as typed: no mark, the cursor at the end. Leaves touched().
  void SetTyped(std::string text);
  // Sets the text as picked from the list: marked whole, so that typing
  // replaces it; the cursor at the end.
  void SetPicked(std::string text);
  // Marks the whole text, as a picked name is, leaving the cursor where it is.
  void MarkWhole();
  // Shows `completion`, which starts with text() (ASCII letter case aside),
  // in its own spelling, the added part marked; dropping the mark brings
  // back the text as typed. Does nothing unless `completion` is longer.
  void Offer(const std::string& completion);

  // Applies an editing key: characters (refused whole beyond kMaxBytes),
  // cursor moves (by UTF-8 character),
  // Home/End and Ctrl-A/Ctrl-E, Backspace, Delete, Ctrl-U, Ctrl-K, Ctrl-W.
  // Right accepts a marked completion; the deleting keys drop the marked
  // part first. Every editing key sets touched().
  EditResult Edit(const KeyEvent& event);

 private:
  // Keeps the marked part as ordinary text.
  void Unmark() { mark_ = std::string::npos; }
  // Drops the marked part: the text as the user typed it, in the case typed.
  void DropMarked();

  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t mark_ = std::string::npos;
  std::string unmarked_;  // what text_ becomes when its marked part is dropped
  bool touched_ = false;
};

}  // namespace posix_dialog::terminal
