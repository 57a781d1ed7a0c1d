// The request's filter pairs and pattern matching.
#include "core/names/file_types.h"

#include <gtest/gtest.h>

namespace {

using posix_dialog::FileType;

TEST(FileTypesTest, ParsesPairsUpToTheEmptyText) {
  // The literal's own closing NUL follows "Dangling\0", so that description meets an empty text
  // where its patterns should be and makes no type: two types result, not three.
  const char filter[] = "Wave (*.wav)\0*.wav\0Sound\0*.wav; *.AIFF\0Dangling\0";
  const auto types = posix_dialog::ParseFileTypes(filter);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].description, "Wave (*.wav)");
  EXPECT_EQ(types[0].patterns, (std::vector<std::string>{"*.wav"}));
  // The blank after the semicolon is dropped, while the capitals of *.AIFF are kept as given.
  EXPECT_EQ(types[1].patterns, (std::vector<std::string>{"*.wav", "*.AIFF"}));
  EXPECT_TRUE(posix_dialog::ParseFileTypes(nullptr).empty());
}

TEST(FileTypesTest, IndexZeroOrOutOfRangeSelectsTheFirst) {
  const std::vector<FileType> types = {{"one", {"*.a"}}, {"two", {"*.b"}}};
  EXPECT_EQ(posix_dialog::SelectFileType(types, 0).description, "one");
  // The index counts from one, so 2 is the last of these two types and 9 falls back to the first.
  EXPECT_EQ(posix_dialog::SelectFileType(types, 2).description, "two");
  EXPECT_EQ(posix_dialog::SelectFileType(types, 9).description, "one");
  // Even with no types at all, the selection yields patterns that let a name through.
  EXPECT_TRUE(
      posix_dialog::MatchesFileType("anything", posix_dialog::SelectFileType({}, 0).patterns));
}

TEST(FileTypesTest, MatchesWithoutLetterCase) {
  const std::vector<std::string> wav = {"*.wav"};
  EXPECT_TRUE(posix_dialog::MatchesFileType("chord.wav", wav));
  EXPECT_TRUE(posix_dialog::MatchesFileType("TAKE.WAV", wav));
  // The pattern must cover the whole name, so .wav in the middle is not enough.
  EXPECT_FALSE(posix_dialog::MatchesFileType("chord.wav.txt", wav));
  EXPECT_FALSE(posix_dialog::MatchesFileType("chimes", wav));
  // As on Windows, *.* also takes a name without a dot.
  EXPECT_TRUE(posix_dialog::MatchesFileType("chimes", {"*.*"}));
}

}  // namespace
