// Reading a folder for the dialogs. Callers run it on workers: a stalled
// mount stalls them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/status.h"

namespace posix_dialog {

using common::Status;

struct FolderEntry {
  std::string name;  // exact bytes
  bool is_folder;    // a folder, or a link to one
};

// Receives the entries read so far, a batch at a time; returns false to stop
// the reading early.
using EntrySink = std::function<bool(std::vector<FolderEntry>&& batch)>;

// Lists `folder` without "." and "..", handing entries to `sink` in batches
// that grow from one entry to `batch_size`. Returns ok, or what stopped the
// reading (entries read before it have been handed on). Stats only entries
// whose type the directory does not give, and links (a dangling or looping
// link is listed as a file).
Status ListFolderEntries(const std::string& folder, const EntrySink& sink, std::size_t batch_size);

// The same, all entries into `entries`.
Status ListFolderEntries(const std::string& folder, std::vector<FolderEntry>* entries);

}  // namespace posix_dialog
