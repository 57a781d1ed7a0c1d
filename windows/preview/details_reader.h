// Reads the selected file's details off the dialog's thread: a file on a
// slow or stalled network share never freezes the dialog.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "wave/file_details.h"

namespace windows_preview {

class DetailsReader {
 public:
  // Starts the worker; posts `message` to `window` each time it has read
  // the file last wanted. Throws std::system_error when no thread can start.
  DetailsReader(HWND window, UINT message);
  // Lets the worker go without waiting for it: a read that hangs ends with
  // the process.
  ~DetailsReader();
  DetailsReader(const DetailsReader&) = delete;
  DetailsReader& operator=(const DetailsReader&) = delete;

  // Reads `path` (details, format and peak envelope) next, instead of any
  // path wanted before and not read yet; "" wants nothing. Never waits.
  void Want(const std::string& path);

  // The details of the path last wanted, once read; nullopt until then. A
  // read of a path wanted earlier never shows here.
  std::optional<common::FileDetails> Read() const;

  struct Shared;  // what the worker shares with the dialog's thread

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace windows_preview
