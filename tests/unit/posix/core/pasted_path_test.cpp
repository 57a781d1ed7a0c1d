// Pasted paths: what drag-and-drop and copied paths look like, and names
// that only look like them.
#include "core/names/pasted_path.h"

#include <gtest/gtest.h>

namespace {

TEST(PastedPathTest, Table) {
  struct {
    const char* pasted;
    const char* path;
  } cases[] = {
      // Dropped on a terminal: single-quoted, with a trailing space.
      {"'/m/take 2.wav' ", "/m/take 2.wav"},
      {"'/m/it'\\''s.wav' ", "/m/it's.wav"},
      {"'/m/back\\slash.wav'", "/m/back\\slash.wav"},
      {"\"/m/take 2.wav\" ", "/m/take 2.wav"},
      {"\"/m/a \\\"q\\\" \\$x\\y.wav\"", "/m/a \"q\" $x\\y.wav"},
      // File URIs, percent escapes decoded (any byte), the host dropped.
      {"file:///m/take%202.wav", "/m/take 2.wav"},
      {"file:///m/caf%C3%A9%ff.wav\n", "/m/caf\xc3\xa9\xff.wav"},
      {"FILE://localhost/m/a.wav", "/m/a.wav"},
      {"file:///m/100%.wav", "/m/100%.wav"},
      {"file:///m/%zz%4.wav", "/m/%zz%4.wav"},
      // Shell escapes, as completion and "copy path" write them.
      {"/m/take\\ 2.wav ", "/m/take 2.wav"},
      {"/m/a\\ \\(1\\)\\ \\&\\ b\\'s.wav", "/m/a (1) & b's.wav"},
      {"take\\ 2.wav", "take 2.wav"},
      {"/m/ends\\ ", "/m/ends "},
      // Absolute paths: the spaces around them dropped.
      {" /m/take 2.wav ", "/m/take 2.wav"},
      // Names of their own, kept as pasted.
      {"back\\slash.wav", "back\\slash.wav"},
      {"/m/back\\slash.wav", "/m/back\\slash.wav"},
      {"rock'n'roll.wav", "rock'n'roll.wav"},
      {"it's.wav", "it's.wav"},
      {"'unclosed.wav", "'unclosed.wav"},
      {"'a.wav' 'b.wav'", "'a.wav' 'b.wav'"},  // two files: no one path
      {"100%20.wav", "100%20.wav"},
      {"file:", "file:"},
      {"take 2.wav ", "take 2.wav "},
      {"   ", "   "},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(posix_dialog::PastedPath(c.pasted), c.path) << c.pasted;
}

// Several files in one paste: the first is taken, the rest counted, in
// each form people paste them in.
TEST(PastedPathTest, SeveralFiles) {
  struct {
    const char* pasted;
    const char* first;
    std::size_t count;
  } cases[] = {
      {"/m/a.wav\n/m/b.wav\n", "/m/a.wav", 2},
      {"/m/a.wav\r\n/m/b.wav\r\n/m/c.wav", "/m/a.wav", 3},
      {"x-special/nautilus-clipboard\ncopy\nfile:///m/a%20b.wav\nfile:///m/c.wav\n",
       "file:///m/a%20b.wav", 2},
      {"copy\nfile:///m/a.wav", "file:///m/a.wav", 1},
      {"x-special/nautilus-clipboard\ncut\nfile:///m/a.wav", "file:///m/a.wav", 1},
      {"'/m/a b.wav' '/m/c.wav' ", "'/m/a b.wav'", 2},  // dropped together on a terminal
      {"/m/a\\ b.wav /m/c\\ d.wav", "/m/a\\ b.wav", 2},
      {"\n\n/m/a.wav\n  \n", "/m/a.wav", 1},
      // One file, however it looks.
      {"/m/a.wav", "/m/a.wav", 1},
      {"'/m/a b.wav' ", "'/m/a b.wav' ", 1},
      {"my song.wav", "my song.wav", 1},
      {"'a.wav' 'b.wav'", "'a.wav' 'b.wav'", 1},  // not paths: a name of its own
      {"copy", "copy", 1},
      {"take 2.wav \n", "take 2.wav ", 1},
      {"\n \n", "", 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    const posix_dialog::PastedFiles files = posix_dialog::SplitPastedFiles(c.pasted);
    EXPECT_EQ(files.first, c.first) << c.pasted;
    EXPECT_EQ(files.count, c.count) << c.pasted;
  }
  // Whatever the form, the first comes out as its path.
  EXPECT_EQ(posix_dialog::PastedPath(
                posix_dialog::SplitPastedFiles("x-special/nautilus-clipboard\ncopy\n"
                                               "file:///m/a%20b.wav\nfile:///m/c.wav")
                    .first),
            "/m/a b.wav");
}

}  // namespace
