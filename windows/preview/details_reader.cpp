// One worker, one wanted path at a time: the newest wins, and news of an
// older one is dropped.
#include "details_reader.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace windows_preview {

struct DetailsReader::Shared {
  std::mutex mutex;
  std::condition_variable wanted_changed;
  HWND window = nullptr;  // GUARDED_BY(mutex); null once the owner has gone
  UINT message = 0;
  std::uint64_t wanted = 0;                    // GUARDED_BY(mutex); counts Want calls
  std::string wanted_path;                     // GUARDED_BY(mutex)
  std::uint64_t read = 0;                      // GUARDED_BY(mutex); which Want `details` answers
  std::optional<common::FileDetails> details;  // GUARDED_BY(mutex)
};

namespace {

void Work(const std::shared_ptr<DetailsReader::Shared>& shared) {
  std::uint64_t taken = 0;
  for (;;) {
    std::string path;
    {
      std::unique_lock<std::mutex> lock(shared->mutex);
      shared->wanted_changed.wait(
          lock, [&] { return shared->window == nullptr || shared->wanted != taken; });
      if (shared->window == nullptr) return;
      taken = shared->wanted;
      path = shared->wanted_path;
      if (path.empty()) continue;  // nothing wanted: what was is forgotten
    }
    common::FileDetails details = common::LoadFileDetails(path, true);
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->window == nullptr) return;
    if (shared->wanted != taken) continue;  // already old news
    shared->read = taken;
    shared->details = std::move(details);
    PostMessageW(shared->window, shared->message, 0, 0);
  }
}

}  // namespace

DetailsReader::DetailsReader(HWND window, UINT message) : shared_(std::make_shared<Shared>()) {
  shared_->window = window;
  shared_->message = message;
  std::thread([shared = shared_] {
    try {
      Work(shared);
    } catch (...) {
      // Out of memory: the preview stays at "Reading...", the dialog works on.
    }
  }).detach();
}

DetailsReader::~DetailsReader() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->window = nullptr;
  }
  shared_->wanted_changed.notify_all();
}

void DetailsReader::Want(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->wanted;
    shared_->wanted_path = path;
    shared_->details.reset();
  }
  shared_->wanted_changed.notify_all();
}

std::optional<common::FileDetails> DetailsReader::Read() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  if (shared_->read != shared_->wanted) return std::nullopt;
  return shared_->details;
}

}  // namespace windows_preview
