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

}  // namespace
