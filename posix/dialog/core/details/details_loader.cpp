// The details worker: one thread, a queue replaced on every redraw.
#include "core/details/details_loader.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "core/support/worker_thread.h"

namespace posix_dialog {

struct DetailsLoader::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<std::string, bool>> queue;  // path, with envelope
  std::unordered_map<std::string, FileDetails> loaded;
  std::uint64_t generation = 0;
  bool stop = false;

  // Loads the first queued file; the lock is held on entry and on return,
  // not while the file is read.
  void LoadOne(std::unique_lock<std::mutex>* lock, const DetailsSource& source,
               const WakeupPtr& wakeup) {
    auto [path, with_envelope] = std::move(queue.front());
    queue.pop_front();
    lock->unlock();
    FileDetails details = source(path, with_envelope);
    lock->lock();
    FileDetails& slot = loaded[path];
    if (!slot.has_envelope || details.has_envelope)
      slot = std::move(details);  // never lose an envelope
    ++generation;
    Notify(wakeup);
  }
};

DetailsLoader::DetailsLoader(DetailsSource source, WakeupPtr wakeup)
    : shared_(std::make_shared<Shared>()), source_(source), wakeup_(wakeup) {
  const bool started =
      StartDetached([shared = shared_, source = std::move(source), wakeup = std::move(wakeup)] {
        std::unique_lock<std::mutex> lock(shared->mutex);
        for (;;) {
          shared->wake.wait(lock, [&] { return shared->stop || !shared->queue.empty(); });
          if (shared->stop) return;
          shared->LoadOne(&lock, source, wakeup);
        }
      });
  // Without a worker the details are read as they are asked for: the few
  // rows on screen, on the caller's thread.
  on_caller_ = !started;
}

DetailsLoader::~DetailsLoader() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->stop = true;
  shared_->wake.notify_all();
}

void DetailsLoader::Want(const std::vector<std::string>& paths, const std::string& preview) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->queue.clear();
  if (!preview.empty()) {
    auto it = shared_->loaded.find(preview);
    if (it == shared_->loaded.end() || !it->second.has_envelope)
      shared_->queue.emplace_back(preview, true);
  }
  for (const std::string& path : paths) {
    if (path != preview && shared_->loaded.count(path) == 0)
      shared_->queue.emplace_back(path, false);
  }
  if (!shared_->queue.empty()) shared_->wake.notify_one();
  if (!on_caller_) return;
  while (!shared_->queue.empty()) shared_->LoadOne(&lock, source_, wakeup_);
}

std::optional<FileDetails> DetailsLoader::Find(const std::string& path) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  auto it = shared_->loaded.find(path);
  if (it == shared_->loaded.end()) return std::nullopt;
  return it->second;
}

std::uint64_t DetailsLoader::generation() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->generation;
}

void DetailsLoader::Clear() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->queue.clear();
  shared_->loaded.clear();
}

void DetailsLoader::Forget(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  for (const std::string& path : paths) shared_->loaded.erase(path);
}

}  // namespace posix_dialog
