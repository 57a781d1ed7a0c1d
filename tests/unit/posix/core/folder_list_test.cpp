// The list every front-end shows, without a terminal: sources made up here
// play a folder that streams in, one that fails, and one that stalls as an
// unreachable mount would; real files show the sorts that read them.
#include "core/list/folder_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>

#include "list_fixture.h"
#include "temp_folder.h"

namespace {

using list_fixture::Folder;
using list_fixture::Rows;
using list_fixture::TakeUntil;
using posix_dialog::EntryFilter;
using posix_dialog::FolderEntry;
using posix_dialog::FolderList;
using posix_dialog::SortKey;
using posix_dialog::SortOrder;
using posix_dialog::Status;
using Names = std::vector<std::string>;

const EntryFilter kWaves{false, {"*.wav"}};

TEST(FolderListTest, StreamsAReadThenOrdersAndIndexesItOnceTheFirstFrameIsShown) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup,
                  Folder({"take10.wav", "Take2.wav", "notes.txt", "sub/", "take1.wav"}));
  list.Open("/f");
  EXPECT_TRUE(list.reading());
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.reading(); }));
  // The first rows are in their place as soon as they are in: folders
  // first, natural order.
  EXPECT_EQ(Rows(list), (Names{"sub", "take1.wav", "Take2.wav", "take10.wav"}));
  EXPECT_EQ(list.problem(), "");
  EXPECT_EQ(list.entry_count(), 5u);
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.busy(); }));
  EXPECT_TRUE(list.ordered());
  EXPECT_EQ(list.FindFirst("TAKE1"), 1);
}

TEST(FolderListTest, AFailedReadKeepsWhatArrivedAndSaysWhy) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup, Folder({"a.wav"}, Status::FromError(EIO)));
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, "/f"));
  EXPECT_EQ(Rows(list), Names{"a.wav"});
  EXPECT_EQ(list.problem(), "Cannot read this folder: Input/output error");
}

TEST(FolderListTest, ARereadReplacesTheRowsWholeAndKeepsTheSelection) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  int reads = 0;
  FolderList list(
      kWaves, wakeup,
      [&reads](const std::string& folder, const posix_dialog::EntrySink& sink, std::size_t size) {
        ++reads;  // the second read finds one more file and then fails
        return reads == 1 ? Folder({"b.wav", "c.wav"})(folder, sink, size)
                          : Folder({"c.wav", "b.wav", "a.wav"}, Status::FromError(ENOENT))(
                                folder, sink, size);
      });
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, "/f"));
  list.Select(1);
  list.Reread();
  EXPECT_FALSE(list.reading());  // a reread is no first read: the folder stays shown
  EXPECT_EQ(Rows(list), (Names{"b.wav", "c.wav"}));
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return list.size() == 3 && !list.busy(); }));
  EXPECT_EQ(Rows(list), (Names{"a.wav", "b.wav", "c.wav"}));
  EXPECT_EQ(list.selected(), 2);  // still c.wav
  EXPECT_EQ(list.problem(), "Cannot read this folder: No such file or directory");
}

// A read stuck in the kernel is left behind: opening another folder answers
// at once, and nothing of the stuck one ever reaches the list.
TEST(FolderListTest, AStalledReadIsAbandonedNeverWaitedFor) {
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
  FolderList list(
      kWaves, wakeup,
      [gate](const std::string& folder, const posix_dialog::EntrySink& sink, std::size_t) {
        if (folder == "/stalled") {
          std::unique_lock<std::mutex> lock(gate->mutex);
          gate->opened.wait(lock, [&] { return gate->open; });
          lock.unlock();
          const bool taken = sink({FolderEntry{"late.wav", false}});
          lock.lock();
          gate->taken = taken;
          gate->offered = true;
          gate->handed.notify_all();
          return Status();
        }
        sink({FolderEntry{"here.wav", false}});
        return Status();
      });
  list.Open("/stalled");
  EXPECT_FALSE(list.WaitForNews(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, "/other"));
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
  list.Take();
  EXPECT_EQ(Rows(list), Names{"here.wav"});
}

// A folder read in batches: the first screen is in order as soon as the
// entries are in, whatever order they came in; the selection follows its
// entry; type-ahead and the hidden switch work before the full order comes.
TEST(FolderListTest, AFolderReadInBatchesIsOrderedFirstScreenFirst) {
  std::vector<std::string> all;
  for (int i = 0; i < 3000; ++i) all.push_back("take" + std::to_string(i) + ".wav");
  for (const char* name : {".hidden.wav", "zdir/", "zz10.wav", "zz9.wav"}) all.push_back(name);
  std::shuffle(all.begin(), all.end(), std::mt19937(7));
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t allowed = 0;  // batches the reader may hand over
    std::size_t handed = 0;
  };
  auto gate = std::make_shared<Gate>();
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(
      kWaves, wakeup,
      [gate, all](const std::string&, const posix_dialog::EntrySink& sink, std::size_t) {
        for (std::size_t at = 0; at < all.size(); at += 500) {
          std::unique_lock<std::mutex> lock(gate->mutex);
          gate->changed.wait(lock, [&] { return gate->allowed > gate->handed; });
          lock.unlock();
          std::vector<FolderEntry> batch;
          for (std::size_t i = at; i < std::min(all.size(), at + 500); ++i) {
            const bool folder = all[i].back() == '/';
            batch.push_back({folder ? all[i].substr(0, all[i].size() - 1) : all[i], folder});
          }
          if (!sink(std::move(batch))) return Status();
          lock.lock();
          ++gate->handed;
          gate->changed.notify_all();
        }
        // The end of the read waits its turn too.
        std::unique_lock<std::mutex> lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->allowed > gate->handed; });
        return Status();
      });
  list.Open("/big");
  const auto hand_one = [&] {
    std::unique_lock<std::mutex> lock(gate->mutex);
    const std::size_t want = ++gate->allowed;
    gate->changed.notify_all();
    ASSERT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(10),
                                       [&] { return gate->handed >= want; }));
    lock.unlock();
    list.Take();
  };
  std::string selected_early;
  for (std::size_t at = 0; at < all.size(); at += 500) {
    hand_one();
    if (at == 0) {  // selected while the read runs: rows move in front of it
      list.Select(1);
      selected_early = list.row(1).name;
    }
    EXPECT_EQ(list.row(static_cast<std::size_t>(list.selected())).name, selected_early)
        << "after " << at + 500 << " entries";
  }
  EXPECT_TRUE(list.reading());
  const auto found = [&](const std::string& prefix) {
    const int row = list.FindFirst(prefix);
    return row < 0 ? std::string("(none)") : list.row(static_cast<std::size_t>(row)).name;
  };
  EXPECT_EQ(found("take299"), "take299.wav");  // past the first rows: the least match
  EXPECT_EQ(found("take2995"), "take2995.wav");
  EXPECT_EQ(found("take29"), "take29.wav");  // among the first rows
  list.SetFilter({true, {"*.wav"}});         // and the hidden switch
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    ++gate->allowed;
  }
  gate->changed.notify_all();
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.reading(); }));
  const Names first = {"zdir", ".hidden.wav", "take0.wav", "take1.wav", "take2.wav"};
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(list.row(i).name, first[i]);
  for (std::size_t i = 5; i < 200; ++i) {
    EXPECT_EQ(list.row(i).name, "take" + std::to_string(i - 2) + ".wav") << i;
  }
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.busy(); }));
  EXPECT_EQ(list.size(), 3004u);
  EXPECT_EQ(list.row(3001).name, "take2999.wav");
  EXPECT_EQ(list.row(3003).name, "zz10.wav");  // natural order, not byte order
  EXPECT_EQ(list.row(static_cast<std::size_t>(list.selected())).name, selected_early);
}

// A filter keeps the selected entry selected when it still shows.
TEST(FolderListTest, AFilterKeepsTheSelection) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup, Folder({"a.wav", "b.txt", "c.wav", ".d.wav"}));
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, "/f"));
  ASSERT_EQ(Rows(list), (Names{"a.wav", "c.wav"}));
  list.Select(1);
  list.SetFilter({true, {"*"}});
  EXPECT_EQ(Rows(list), (Names{".d.wav", "a.wav", "b.txt", "c.wav"}));
  EXPECT_EQ(list.row(static_cast<std::size_t>(list.selected())).name, "c.wav");
}

// Names stored in other bytes that look the same are told apart.
TEST(FolderListTest, TwinsAreKnown) {
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup,
                  Folder({"caf\xc3\xa9.wav", "cafe\xcc\x81.wav", "CAF\xc3\x89.wav", "cafe.wav"}));
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, "/f"));
  for (std::size_t row = 0; row < list.size(); ++row) {
    const std::string& name = list.row(row).name;
    EXPECT_EQ(list.IsTwin(row), name == "caf\xc3\xa9.wav" || name == "cafe\xcc\x81.wav") << name;
  }
}

class FolderListSortTest : public TempFolderTest {
 protected:
  // A WAVE file of `frames` 8-bit mono frames at 8 kHz, modified at `when`.
  void MakeWave(const std::string& name, std::uint32_t frames, time_t when) {
    std::string data(44 + frames, '\x80');
    const auto put32 = [&data](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) data[at + i] = static_cast<char>(v >> (8 * i));
    };
    data.replace(0, 4, "RIFF");
    put32(4, 36 + frames);
    data.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    const char fmt[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0};
    data.replace(20, 16, fmt, 16);
    data.replace(36, 4, "data");
    put32(40, frames);
    Write(name, data, when);
  }
  void Write(const std::string& name, const std::string& data, time_t when) {
    const int fd = creat(Path(name).c_str(), 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
    close(fd);
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimes(Path(name).c_str(), times), 0);
  }
};

// Each sort key, either way round: folders first, then the key, ties in
// name order; what is not known (a file that is not WAVE has no length)
// comes last either way.
TEST_F(FolderListSortTest, EveryKeyEitherWayRound) {
  MakeWave("long.wav", 16000, 1000);                // 2 s, the largest, oldest
  MakeWave("short.wav", 800, 3000);                 // 0.1 s
  MakeWave("mid.wav", 8000, 2000);                  // 1 s
  Write("noise.wav", std::string(100, 'x'), 4000);  // not WAVE: no length
  ASSERT_EQ(mkdir(Path("zfolder").c_str(), 0700), 0);
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup);
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, root_));
  list.Select(2);
  const std::string selected = list.row(2).name;
  const struct {
    SortOrder sort;
    Names rows;
  } cases[] = {
      {{SortKey::kName, false}, {"zfolder", "long.wav", "mid.wav", "noise.wav", "short.wav"}},
      {{SortKey::kName, true}, {"zfolder", "short.wav", "noise.wav", "mid.wav", "long.wav"}},
      {{SortKey::kSize, false}, {"zfolder", "noise.wav", "short.wav", "mid.wav", "long.wav"}},
      {{SortKey::kSize, true}, {"zfolder", "long.wav", "mid.wav", "short.wav", "noise.wav"}},
      {{SortKey::kModified, false}, {"zfolder", "long.wav", "mid.wav", "short.wav", "noise.wav"}},
      {{SortKey::kModified, true}, {"zfolder", "noise.wav", "short.wav", "mid.wav", "long.wav"}},
      {{SortKey::kLength, false}, {"zfolder", "short.wav", "mid.wav", "long.wav", "noise.wav"}},
      {{SortKey::kLength, true}, {"zfolder", "long.wav", "mid.wav", "short.wav", "noise.wav"}},
  };
  for (const auto& c : cases) {
    list.SetSort(c.sort);
    ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.sorting() && !list.busy(); }));
    EXPECT_EQ(Rows(list), c.rows) << static_cast<int>(c.sort.key) << c.sort.descending;
    // The selection follows its entry into the new order.
    ASSERT_GE(list.selected(), 0);
    EXPECT_EQ(list.row(static_cast<std::size_t>(list.selected())).name, selected);
    EXPECT_EQ(list.row(static_cast<std::size_t>(list.FindFirst("s"))).name, "short.wav");
  }
}

// The rows keep their order, and type-ahead its answers, until a new
// order is made.
TEST_F(FolderListSortTest, TheRowsStayAsTheyAreWhileANewOrderIsMade) {
  MakeWave("a.wav", 800, 1000);
  MakeWave("b.wav", 8000, 1000);
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  FolderList list(kWaves, wakeup);
  ASSERT_TRUE(list_fixture::Load(&list, wakeup, root_));
  list.SetSort({SortKey::kSize, true});
  EXPECT_TRUE(list.sorting());
  EXPECT_EQ(Rows(list), (Names{"a.wav", "b.wav"}));
  EXPECT_EQ(list.FindFirst("b"), 1);
  ASSERT_TRUE(TakeUntil(&list, wakeup, [&] { return !list.sorting(); }));
  EXPECT_EQ(Rows(list), (Names{"b.wav", "a.wav"}));
}

}  // namespace
