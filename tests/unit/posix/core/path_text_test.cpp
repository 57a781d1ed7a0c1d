// Path arithmetic on text.
#include "core/names/path_text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The lookup is passed in, so the expansion is tested against a fixed map and not the environment
// of the process.
TEST(PathTextTest, ExpandsKnownVariablesAndReadsBackslashesAsSeparators) {
  const std::map<std::string, std::string> env = {{"SystemRoot", "/opt/win"}, {"EMPTY", ""}};
  // Null means the name is unknown, and the text then keeps its percent signs: "%Unknown%\Media"
  // changes only its backslash. The pointer returned for a known name belongs to env, which
  // outlives the calls.
  const auto lookup = [&](const std::string& name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  // A percent sign that opens no known name stays as a plain character. In "%%SystemRoot%" the
  // first one is kept and the second opens the name, which gives "%/opt/win".
  struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"%SystemRoot%\\Media", "/opt/win/Media"},
      {"%Unknown%\\Media", "%Unknown%/Media"},
      {"%EMPTY%x", "x"},
      {"100%", "100%"},
      {"%%SystemRoot%", "%/opt/win"},
      {"a%b", "a%b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(posix_dialog::ExpandFolderText(c.text, lookup), c.expanded) << c.text;
}

TEST(PathTextTest, NormalizesAsText) {
  // ".." at the root stays at the root, and only the exact components "." and ".." are special:
  // "..." and ".b" are ordinary names.
  struct {
    const char* path;
    const char* normalized;
  } cases[] = {
      {"/", "/"},      {"//a//b/", "/a/b"}, {"/a/./b/.", "/a/b"}, {"/a/b/../c", "/a/c"},
      {"/../..", "/"}, {"/a/..", "/"},      {"/a/...", "/a/..."}, {"/a/.b", "/a/.b"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(posix_dialog::NormalizePath(c.path), c.normalized) << c.path;
}

TEST(PathTextTest, ResolvesNamesAgainstTheFolderOrHome) {
  EXPECT_EQ(posix_dialog::ResolveName("/m", "a.wav", "/h"), "/m/a.wav");
  EXPECT_EQ(posix_dialog::ResolveName("/m", "../x/a.wav", "/h"), "/x/a.wav");
  EXPECT_EQ(posix_dialog::ResolveName("/m", "/abs/a.wav", "/h"), "/abs/a.wav");
  EXPECT_EQ(posix_dialog::ResolveName("/m", "~/a.wav", "/h"), "/h/a.wav");
  EXPECT_EQ(posix_dialog::ResolveName("/m", "~", "/h"), "/h");
  // The tilde stands for home only when alone or followed by a slash; otherwise it is part of a
  // name in the folder.
  EXPECT_EQ(posix_dialog::ResolveName("/m", "~x", "/h"), "/m/~x");
}

TEST(PathTextTest, NameParts) {
  EXPECT_EQ(posix_dialog::LastComponent("/a/b.wav"), "b.wav");
  EXPECT_TRUE(posix_dialog::HasExtension("/a.d/b.wav"));
  // The dot in "a.d" belongs to a folder, so it does not count.
  EXPECT_FALSE(posix_dialog::HasExtension("/a.d/b"));
  EXPECT_TRUE(posix_dialog::HasControlByte("a\nb"));
  EXPECT_TRUE(posix_dialog::HasControlByte("a\x7f"));
  EXPECT_TRUE(posix_dialog::HasControlByte("\x1b[31m"));
  // Bytes from 0x80 up are not control bytes, even a stray one that is not valid UTF-8. Where char
  // is signed they are negative, so a plain comparison with 0x20 would wrongly catch them.
  EXPECT_FALSE(posix_dialog::HasControlByte("caf\xC3\xA9 \x80.wav"));
}

}  // namespace
