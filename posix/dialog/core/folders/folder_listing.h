// Reading a folder for the dialogs, and asking what a path names. Callers
// run these on workers: a stalled mount stalls them.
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

// ListFolderEntries with the failure as an errno, 0 for success: for
// callers that still keep one.
int ListFolder(const std::string& folder, const EntrySink& sink, std::size_t batch_size);

enum class PathKind {
  kMissing,       // nothing there, or a dangling link
  kFolder,        // a folder, or a link to one
  kOther,         // a file of any other kind
  kInaccessible,  // the system would not say (no search permission, a link loop...)
};

// What `path` names, following links. For kInaccessible, `*error` (when
// given) receives the errno that stat gave.
PathKind ProbePath(const std::string& path, int* error = nullptr);

}  // namespace posix_dialog
