// Listing a real folder with awkward entries.
#include "core/folders/folder_listing.h"

#include "core/folders/folder_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <string>

#include "temp_folder.h"

namespace {

class FolderListingTest : public TempFolderTest {
 protected:
  // A folder the test locked must be opened again to be removed.
  void TearDown() override {
    chmod(Path("locked").c_str(), 0700);
    TempFolderTest::TearDown();
  }
};

TEST_F(FolderListingTest, ListsEveryKindWithoutHarm) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(close(creat(Path("chord.wav").c_str(), 0600)), 0);
  ASSERT_EQ(mkfifo(Path("pipe.wav").c_str(), 0600), 0);
  ASSERT_EQ(symlink("folder", Path("link-to-folder").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Path("dangling.wav").c_str()), 0);
  ASSERT_EQ(symlink("loop.wav", Path("loop.wav").c_str()), 0);
  const std::string odd = std::string("line\nbreak\x1b.wav");
  ASSERT_EQ(close(creat(Path(odd).c_str(), 0600)), 0);

  std::vector<posix_dialog::FolderEntry> entries;
  ASSERT_TRUE(posix_dialog::ListFolderEntries(root_, &entries).ok());
  std::map<std::string, bool> found;
  for (const auto& entry : entries) found[entry.name] = entry.is_folder;
  const std::map<std::string, bool> expected = {
      {"folder", true},        {"chord.wav", false}, {"pipe.wav", false}, {"link-to-folder", true},
      {"dangling.wav", false}, {"loop.wav", false},  {odd, false},
  };
  EXPECT_EQ(found, expected);
}

TEST_F(FolderListingTest, ReportsAFolderItCannotRead) {
  std::vector<posix_dialog::FolderEntry> entries = {{"stale", false}};
  const posix_dialog::Status missing = posix_dialog::ListFolderEntries(Path("missing"), &entries);
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_EQ(missing.message(), "No such file or directory");
  EXPECT_TRUE(entries.empty());
  if (geteuid() == 0) GTEST_SKIP() << "root reads any folder";
  ASSERT_EQ(mkdir(Path("locked").c_str(), 0), 0);
  EXPECT_EQ(posix_dialog::ListFolderEntries(Path("locked"), &entries).error(), EACCES);
}

// The dialog takes a read's batches in a loop bounded by a deadline: the
// loop must end at it even while batches keep coming, or a huge folder
// would hold the keyboard until read whole.
TEST_F(FolderListingTest, AReaderHandsOverEverythingAndHonoursDeadlines) {
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(close(creat(Path("f" + std::to_string(i)).c_str(), 0600)), 0);
  }
  posix_dialog::FolderReader reader;
  reader.Start(root_);
  const auto now = std::chrono::steady_clock::now();
  ASSERT_TRUE(reader.WaitForNews(now + std::chrono::seconds(30)));
  EXPECT_FALSE(reader.WaitForNews(now));  // news waiting, but the time is up
  std::size_t taken = 0;
  bool done = false;
  while (!done && reader.WaitForNews(now + std::chrono::seconds(30))) {
    posix_dialog::FolderProgress progress = reader.Take();
    for (const auto& batch : progress.batches) taken += batch.size();
    done = progress.done;
    EXPECT_TRUE(progress.status.ok());
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(taken, 3000u);
  EXPECT_FALSE(reader.active());
}

}  // namespace
