// Opening only regular files: the others are refused, and a FIFO never
// holds the caller.
#include "files/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "temp_folder.h"

namespace {

class RegularFileTest : public TempFolderTest {};

TEST_F(RegularFileTest, ReadsARegularFileThroughALink) {
  const std::string text = "RIFF....WAVE";
  const int fd = creat(Path("chord.wav").c_str(), 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ASSERT_EQ(close(fd), 0);
  ASSERT_EQ(symlink("chord.wav", Path("link.wav").c_str()), 0);

  common::RegularFile file;
  const common::Status status = common::RegularFile::Open(Path("link.wav"), &file);
  ASSERT_TRUE(status.ok()) << status.message();
  EXPECT_EQ(file.size(), text.size());
  char buffer[8] = {};
  EXPECT_EQ(file.ReadAt(8, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "WAVE");
  EXPECT_EQ(file.ReadAt(10, buffer, sizeof buffer), 2u);  // short at the end
  EXPECT_EQ(file.ReadAt(100, buffer, sizeof buffer), 0u);

  // A moved file keeps reading; the one moved from is closed.
  common::RegularFile moved = std::move(file);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(moved.ReadAt(0, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "RIFF");
}

TEST_F(RegularFileTest, RefusesAnythingElseWithTheRightWords) {
  ASSERT_EQ(mkdir(Path("folder.wav").c_str(), 0700), 0);
  // No writer ever comes: a blocking open here would hang the test.
  ASSERT_EQ(mkfifo(Path("fifo.wav").c_str(), 0600), 0);
  ASSERT_EQ(symlink("fifo.wav", Path("link-to-fifo.wav").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Path("dangling.wav").c_str()), 0);
  struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"folder.wav", "Not a regular file"},          {"fifo.wav", "Not a regular file"},
      {"link-to-fifo.wav", "Not a regular file"},    {"missing.wav", "No such file or directory"},
      {"dangling.wav", "No such file or directory"}, {"/dev/null", "Not a regular file"},
  };
  for (const auto& c : cases) {
    const std::string path = c.name[0] == '/' ? c.name : Path(c.name);
    common::RegularFile file;
    const common::Status status = common::RegularFile::Open(path, &file);
    EXPECT_FALSE(status.ok()) << c.name;
    EXPECT_EQ(status.message(), c.message) << c.name;
    EXPECT_FALSE(file.is_open()) << c.name;
  }
}

// What a path names, from its metadata alone, links followed.
TEST_F(RegularFileTest, ProbeSaysWhatAPathNames) {
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0700), 0);
  ASSERT_EQ(symlink("folder", Path("link-to-folder").c_str()), 0);
  ASSERT_EQ(close(creat(Path("chord.wav").c_str(), 0600)), 0);
  ASSERT_EQ(mkfifo(Path("fifo.wav").c_str(), 0600), 0);
  ASSERT_EQ(symlink("nowhere", Path("dangling.wav").c_str()), 0);
  ASSERT_EQ(symlink("loop.wav", Path("loop.wav").c_str()), 0);
  const struct {
    const char* name;
    common::FileFacts::Kind kind;
  } cases[] = {
      {"folder", common::FileFacts::kFolder},
      {"link-to-folder", common::FileFacts::kFolder},
      {"chord.wav", common::FileFacts::kRegular},
      {"fifo.wav", common::FileFacts::kOther},
      {"dangling.wav", common::FileFacts::kBrokenLink},
      {"missing.wav", common::FileFacts::kMissing},
      {"chord.wav/inside", common::FileFacts::kMissing},
      {"loop.wav", common::FileFacts::kInaccessible},
  };
  for (const auto& c : cases) EXPECT_EQ(common::ProbeFile(Path(c.name)).kind, c.kind) << c.name;
  EXPECT_EQ(common::ProbeFile(Path("loop.wav")).status.error(), ELOOP);
}

TEST_F(RegularFileTest, AFileThatCannotBeOpenedSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  ASSERT_EQ(close(creat(Path("locked.wav").c_str(), 0000)), 0);
  common::RegularFile file;
  EXPECT_EQ(common::RegularFile::Open(Path("locked.wav"), &file).message(), "Permission denied");
}

}  // namespace
