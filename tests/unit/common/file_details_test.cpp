// What the details of awkward files say: every failure is named, and final.
#include "wave/file_details.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "temp_folder.h"
#include "wave/wave_words.h"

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
    common::FileFacts::Kind kind;
    const char* problem;
  } cases[] = {
      {"fifo.wav", common::FileFacts::kOther, "Not a regular file"},
      {"folder.wav", common::FileFacts::kFolder, ""},
      {"dangling.wav", common::FileFacts::kBrokenLink, "Broken link"},
      {"loop.wav", common::FileFacts::kInaccessible, "Too many levels of symbolic links"},
      {"missing.wav", common::FileFacts::kMissing, "No such file"},
      {"empty.wav", common::FileFacts::kRegular, "Not WAVE"},  // readable, but no sound
  };
  for (const auto& c : cases) {
    for (bool with_envelope : {false, true}) {
      const common::FileDetails details = common::LoadFileDetails(Path(c.name), with_envelope);
      EXPECT_EQ(details.kind, c.kind) << c.name;
      EXPECT_EQ(common::DetailsProblemText(details), c.problem) << c.name;
      // The preview asks with the envelope: a failure must not leave it
      // waiting ("Reading...") and asking again.
      EXPECT_EQ(details.has_envelope, with_envelope) << c.name;
    }
  }
}

TEST_F(FileDetailsTest, AFileThatCannotBeOpenedSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  ASSERT_EQ(close(creat(Path("locked.wav").c_str(), 0000)), 0);
  const common::FileDetails details = common::LoadFileDetails(Path("locked.wav"), true);
  EXPECT_EQ(details.kind, common::FileFacts::kRegular);
  EXPECT_EQ(common::DetailsProblemText(details), "Permission denied");
  EXPECT_TRUE(details.has_envelope);
}

}  // namespace
