// Loads file details on a worker thread so that a slow disk never freezes
// the keyboard; the dialog asks for what is on screen and draws what is ready.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/support/wakeup.h"
#include "wave/file_details.h"

namespace posix_dialog {

using common::FileDetails;

using DetailsSource = std::function<FileDetails(const std::string& path, bool with_envelope)>;

class DetailsLoader {
 public:
  // Signals `wakeup` (if any) whenever details have been loaded.
  explicit DetailsLoader(DetailsSource source, WakeupPtr wakeup = nullptr);
  // Stops the worker without waiting for a read in progress: a hung file
  // system must not hang the dialog's exit.
  ~DetailsLoader();
  DetailsLoader(const DetailsLoader&) = delete;
  DetailsLoader& operator=(const DetailsLoader&) = delete;

  // Replaces the pending work: `paths` (details) and `preview` (details with
  // the envelope; empty for none), those not loaded yet, preview first.
  void Want(const std::vector<std::string>& paths, const std::string& preview);

  // The loaded details of `path`, if any.
  std::optional<FileDetails> Find(const std::string& path) const;

  // Counts the details loaded so far: a change means there is more to draw.
  std::uint64_t generation() const;

  // Forgets everything loaded (a folder was reopened: files may have changed).
  void Clear();
  // Forgets what was loaded of `paths` (their files changed).
  void Forget(const std::vector<std::string>& paths);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  DetailsSource source_;
  WakeupPtr wakeup_;
  bool on_caller_ = false;  // no worker could be started
};

}  // namespace posix_dialog
