// The folder-reading worker: batches handed over under a lock.
#include "core/folders/folder_reader.h"

#include <atomic>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>

#include "core/support/worker_thread.h"

namespace posix_dialog {
namespace {

// Small enough that the first rows arrive at once, large enough that the
// lock is taken rarely.
constexpr std::size_t kBatch = 2048;

}  // namespace

struct FolderReader::Shared {
  std::mutex mutex;
  std::condition_variable news;  // a batch, or the end
  std::vector<std::vector<FolderEntry>> pending;
  bool done = false;
  Status status;
  std::atomic<bool> abandoned{false};
};

FolderReader::FolderReader(FolderSource source, WakeupPtr wakeup)
    : source_(std::move(source)), wakeup_(std::move(wakeup)) {}

FolderSource FolderReader::DefaultSource() {
  return [](const std::string& folder, const EntrySink& sink, std::size_t batch_size) {
    return ListFolderEntries(folder, sink, batch_size);
  };
}

void FolderReader::Start(const std::string& folder) {
  Stop();
  shared_ = std::make_shared<Shared>();
  auto read = [shared = shared_, source = source_, wakeup = wakeup_, folder] {
    const Status status = source(
        folder,
        [&shared, &wakeup](std::vector<FolderEntry>&& batch) {
          if (shared->abandoned) return false;
          {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->pending.push_back(std::move(batch));
            shared->news.notify_all();
          }
          Notify(wakeup);
          return true;
        },
        kBatch);
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->status = status;
      shared->done = true;
      shared->news.notify_all();
    }
    Notify(wakeup);
  };
  // With no thread to be had, the folder is read here and now: slower to
  // show, but shown.
  if (!StartDetached(read)) read();
}

void FolderReader::Stop() {
  if (shared_ != nullptr) shared_->abandoned = true;
  shared_.reset();
}

bool FolderReader::WaitForNews(std::chrono::steady_clock::time_point deadline) {
  if (shared_ == nullptr) return true;
  if (std::chrono::steady_clock::now() >= deadline) return false;
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->news.wait_until(lock, deadline,
                                  [this] { return shared_->done || !shared_->pending.empty(); });
}

FolderProgress FolderReader::Take() {
  FolderProgress progress;
  if (shared_ == nullptr) {
    progress.done = true;
    return progress;
  }
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    progress.batches = std::move(shared_->pending);
    shared_->pending.clear();
    progress.done = shared_->done;
    progress.status = shared_->status;
  }
  if (progress.done) shared_.reset();
  return progress;
}

}  // namespace posix_dialog
