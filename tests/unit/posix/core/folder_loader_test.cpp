// The folder loader without a terminal or a real folder: sources made up
// here play a folder that streams in, one that fails, and one that stalls
// as an unreachable mount would.
#include "core/folders/folder_loader.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace {

using posix_dialog::EntryFilter;
using posix_dialog::EntryList;
using posix_dialog::FolderEntry;
using posix_dialog::FolderLoader;
using posix_dialog::FolderSource;
using posix_dialog::OrderedEntries;

// Keeps what the loader hands over, as a front-end would.
class RecordingSink : public posix_dialog::FolderSink {
 public:
  void AddEntries(std::vector<FolderEntry> batch) override {
    for (FolderEntry& entry : batch) entries_->push_back(std::move(entry));
  }
  void FinishReading(std::string problem) override {
    finished = true;
    problem_ = std::move(problem);
  }
  void SetOrder(const std::shared_ptr<const EntryList>& entries, OrderedEntries ordered) override {
    if (entries == entries_) order = std::move(ordered);
  }
  void SetNameIndex(const std::shared_ptr<const EntryList>&,
                    std::vector<std::uint32_t> by_name) override {
    index = std::move(by_name);
  }
  void Refresh(std::shared_ptr<EntryList> entries, OrderedEntries ordered,
               std::string problem) override {
    entries_ = std::move(entries);
    order = std::move(ordered);
    problem_ = std::move(problem);
    ++refreshes;
  }
  void ContentsChanged(const std::set<std::string>&) override {}
  std::shared_ptr<const EntryList> entries() const override { return entries_; }
  EntryFilter filter() const override { return EntryFilter{false, {"*.wav"}}; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const FolderEntry& entry : *entries_) names.push_back(entry.name);
    return names;
  }
  std::vector<std::string> ShownInOrder() const {
    std::vector<std::string> names;
    for (std::size_t row : order.visible) names.push_back((*entries_)[row].name);
    return names;
  }

  std::shared_ptr<EntryList> entries_ = std::make_shared<EntryList>();
  bool finished = false;
  std::string problem_;
  OrderedEntries order;
  std::vector<std::uint32_t> index;
  int refreshes = 0;
};

// Sleeps on the wake-up descriptor, as the dialog's loop does, and takes
// the news until `done` holds; false if that takes more than five seconds.
bool TakeUntil(FolderLoader* loader, const posix_dialog::WakeupPtr& wakeup, RecordingSink* sink,
               const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pollfd fd = {wakeup->descriptor(), POLLIN, 0};
    poll(&fd, 1, 100);
    wakeup->Drain();
    loader->Take(sink);
  }
  return true;
}

// A folder of the given names, handed over one entry at a time; `error`
// ends the read after them.
FolderSource Folder(std::vector<std::string> names, int error = 0) {
  return [names, error](const std::string&, const posix_dialog::EntrySink& sink, std::size_t) {
    for (const std::string& name : names) {
      if (!sink({FolderEntry{name, false}})) return 0;
    }
    return error;
  };
}

TEST(FolderLoaderTest, StreamsAReadThenOrdersAndIndexesItOnceTheFirstFrameIsShown) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderLoader loader(wakeup, Folder({"take10.wav", "Take2.wav", "notes.txt", "take1.wav"}));
  RecordingSink sink;
  loader.Open("/f");
  EXPECT_TRUE(loader.reading());
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.finished; }));
  EXPECT_FALSE(loader.reading());
  EXPECT_EQ(sink.Names(),
            (std::vector<std::string>{"take10.wav", "Take2.wav", "notes.txt", "take1.wav"}));
  EXPECT_EQ(sink.problem_, "");
  // Nothing is sorted before the front-end has drawn what arrived.
  EXPECT_TRUE(loader.busy());
  EXPECT_TRUE(sink.order.order.empty());
  loader.FirstFrameShown(sink);
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.index.size() == 4; }));
  EXPECT_EQ(sink.ShownInOrder(),
            (std::vector<std::string>{"take1.wav", "Take2.wav", "take10.wav"}));
  EXPECT_FALSE(loader.busy());
}

TEST(FolderLoaderTest, AFailedReadKeepsWhatArrivedAndSaysWhy) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderLoader loader(wakeup, Folder({"a.wav"}, EIO));
  RecordingSink sink;
  loader.Open("/f");
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.finished; }));
  EXPECT_EQ(sink.Names(), std::vector<std::string>{"a.wav"});
  EXPECT_EQ(sink.problem_, "Cannot read this folder: Input/output error");
}

TEST(FolderLoaderTest, ARereadReplacesTheEntriesWholeAndOrdered) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  int reads = 0;
  FolderLoader loader(wakeup, [&reads](const std::string& folder,
                                       const posix_dialog::EntrySink& sink, std::size_t size) {
    ++reads;  // the second read finds one more file and then fails
    return reads == 1 ? Folder({"b.wav"})(folder, sink, size)
                      : Folder({"b.wav", "a.wav"}, ENOENT)(folder, sink, size);
  });
  RecordingSink sink;
  loader.Open("/f");
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.finished; }));
  loader.Reread();
  EXPECT_FALSE(loader.reading());  // a reread is no first read: the folder stays shown
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.refreshes == 1; }));
  EXPECT_EQ(sink.ShownInOrder(), (std::vector<std::string>{"a.wav", "b.wav"}));
  EXPECT_EQ(sink.problem_, "Cannot read this folder: No such file or directory");
}

// A read stuck in the kernel is left behind: opening another folder answers
// at once, and nothing of the stuck one ever reaches the sink.
TEST(FolderLoaderTest, AStalledReadIsAbandonedNeverWaitedFor) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::condition_variable handed;  // the stuck read has offered its entry
    bool offered = false;
    bool taken = true;  // what the sink answered
  };
  auto gate = std::make_shared<Gate>();
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderLoader loader(
      wakeup, [gate](const std::string& folder, const posix_dialog::EntrySink& sink, std::size_t) {
        if (folder == "/stalled") {
          std::unique_lock<std::mutex> lock(gate->mutex);
          gate->opened.wait(lock, [&] { return gate->open; });
          lock.unlock();
          const bool taken = sink({FolderEntry{"late.wav", false}});
          lock.lock();
          gate->taken = taken;
          gate->offered = true;
          gate->handed.notify_all();
          return 0;
        }
        sink({FolderEntry{"here.wav", false}});
        return 0;
      });
  RecordingSink sink;
  loader.Open("/stalled");
  EXPECT_FALSE(
      loader.WaitForNews(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
  loader.Open("/other");
  ASSERT_TRUE(TakeUntil(&loader, wakeup, &sink, [&] { return sink.finished; }));
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
  {
    // Only once the stuck read has offered its entry does Take() prove it is dropped.
    std::unique_lock<std::mutex> lock(gate->mutex);
    ASSERT_TRUE(
        gate->handed.wait_for(lock, std::chrono::seconds(10), [&] { return gate->offered; }));
    EXPECT_FALSE(gate->taken);  // and the read was told to stop
  }
  loader.Take(&sink);
  EXPECT_EQ(sink.Names(), std::vector<std::string>{"here.wav"});
}

}  // namespace
