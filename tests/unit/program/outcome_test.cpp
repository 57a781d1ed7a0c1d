// The outcome line's exact bytes.
#include "outcome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The host's text-mode line end: the C runtime turns LF into CR LF on Windows.
#ifdef _WIN32
const std::string kLineEnd = "\r\n";
#else
const std::string kLineEnd = "\n";
#endif

// Writes through a real text-mode stream, as standard output is, and reads
// the bytes back in binary.
std::string Written(int chosen, const char* path) {
  const std::string name = ::testing::TempDir() + "outcome_test.txt";
  std::FILE* out = std::fopen(name.c_str(), "w");
  WriteOutcome(out, chosen, path);
  std::fclose(out);
  std::FILE* in = std::fopen(name.c_str(), "rb");
  std::string bytes;
  char buffer[512];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), in)) > 0) bytes.append(buffer, n);
  std::fclose(in);
  std::remove(name.c_str());
  return bytes;
}

TEST(OutcomeTest, CancelIsOneShortLine) {
  EXPECT_EQ(Written(0, "C:\\ignored.wav"), "canceled" + kLineEnd);
}

TEST(OutcomeTest, PathBytesGoOutUnchanged) {
  const char* paths[] = {
      "C:\\Media\\chord.wav", "C:\\My Sounds\\it's 100% %s %n.wav",
      ("C:\\M\xE9"
       "dia\\caf\xC3\xA9\x80\xFF.wav"),  // split: \xE9 must not swallow the d
  };
  for (const char* path : paths) {
    EXPECT_EQ(Written(1, path), "filename: '" + std::string(path) + "'" + kLineEnd);
  }
}

TEST(OutcomeTest, LongestPathThatFitsIsWrittenWhole) {
  const std::string path = "C:\\" + std::string(252, 'a') + ".wav";
  ASSERT_EQ(path.size(), 259u);
  const std::string line = Written(1, path.c_str());
  EXPECT_EQ(line, "filename: '" + path + "'" + kLineEnd);
  EXPECT_EQ(line.size(), 259u + 12u + kLineEnd.size());  // 11 before, 1 after
}

}  // namespace
