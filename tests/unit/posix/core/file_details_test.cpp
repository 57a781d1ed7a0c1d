// What the details of awkward files say: every failure is named, and final.
#include "core/wave/file_details.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "temp_folder.h"

namespace {

class FileDetailsTest : public TempFolderTest {};

TEST_F(FileDetailsTest, FailuresAreNamedAndFinal) {
  ASSERT_EQ(mkfifo(Path("fifo.wav").c_str(), 0600), 0);
  ASSERT_EQ(symlink("nowhere", Path("dangling.wav").c_str()), 0);
  ASSERT_EQ(symlink("loop.wav", Path("loop.wav").c_str()), 0);
  ASSERT_EQ(close(creat(Path("empty.wav").c_str(), 0600)), 0);
  ASSERT_EQ(mkdir(Path("folder.wav").c_str(), 0700), 0);
  struct {
    const char* name;
    const char* problem;
  } cases[] = {
      {"fifo.wav", "not a regular file"},
      {"folder.wav", "not a regular file"},  // and said to be a folder
      {"dangling.wav", "broken link"},
      {"loop.wav", "cannot read: too many levels of symbolic links"},
      {"missing.wav", "cannot read: no such file or directory"},
      {"empty.wav", ""},  // readable: its format says the rest
  };
  for (const auto& c : cases) {
    for (bool with_envelope : {false, true}) {
      const posix_dialog::FileDetails details =
          posix_dialog::LoadFileDetails(Path(c.name), with_envelope);
      EXPECT_EQ(details.problem, c.problem) << c.name;
      EXPECT_EQ(details.is_folder, std::string(c.name) == "folder.wav") << c.name;
      // The preview asks with the envelope: a failure must not leave it
      // waiting ("Reading...") and asking again.
      EXPECT_EQ(details.has_envelope, with_envelope) << c.name;
    }
  }
}

TEST_F(FileDetailsTest, AFileThatCannotBeOpenedSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  ASSERT_EQ(close(creat(Path("locked.wav").c_str(), 0000)), 0);
  const posix_dialog::FileDetails details = posix_dialog::LoadFileDetails(Path("locked.wav"), true);
  EXPECT_EQ(details.problem, "cannot read: permission denied");
  EXPECT_TRUE(details.has_envelope);
}

}  // namespace
