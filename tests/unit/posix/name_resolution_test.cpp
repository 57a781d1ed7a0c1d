// What a confirmed name resolves to, against a made-up file system.
#include "terminal_dialog/name_resolution.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using terminal_dialog::PathKind;
using terminal_dialog::Verdict;

TEST(NameResolutionTest, Table) {
  // Lookup is by exact text, so a spelling such as /m/./sub/ is found only when it has been
  // reduced to /m/sub before the probe is asked.
  const std::map<std::string, PathKind> files = {
      {"/m", PathKind::kFolder},          {"/m/sub", PathKind::kFolder},
      {"/m/chord.wav", PathKind::kOther}, {"/m/chimes", PathKind::kOther},
      {"/m/both", PathKind::kOther},      {"/m/both.wav", PathKind::kOther},
      {"/h/a.wav", PathKind::kOther},
  };
  // A path not in the map counts as missing. The map is captured by reference and must outlive the
  // probe.
  const terminal_dialog::PathProbe probe = [&](const std::string& path) {
    auto it = files.find(path);
    return it == files.end() ? PathKind::kMissing : it->second;
  };
  terminal_dialog::ConfirmRules rules;
  rules.default_extension = "wav";
  rules.must_exist = true;
  rules.home = "/h";

  // "chord" does not exist as typed, but /m/chord.wav does and is taken. For "both", either path
  // exists and the one with the extension wins. When neither exists, as with "nothere", the path
  // reported has no extension added.
  struct {
    const char* typed;
    Verdict verdict;
    const char* path;
  } cases[] = {
      {"chord.wav", Verdict::kConfirm, "/m/chord.wav"},
      {"chord", Verdict::kConfirm, "/m/chord.wav"},  // default extension added
      {"chimes", Verdict::kConfirm, "/m/chimes"},    // no twin: stays as typed
      {"both", Verdict::kConfirm, "/m/both.wav"},    // the twin wins
      {"sub", Verdict::kOpenFolder, "/m/sub"},
      {"sub/../chord.wav", Verdict::kConfirm, "/m/chord.wav"},
      {"/m/./sub/", Verdict::kOpenFolder, "/m/sub"},
      {"~/a.wav", Verdict::kConfirm, "/h/a.wav"},
      {"nothere.wav", Verdict::kMissing, "/m/nothere.wav"},
      {"nothere", Verdict::kMissing, "/m/nothere"},
      {"line\nbreak.wav", Verdict::kInvalidName, ""},
  };
  for (const auto& c : cases) {
    const auto resolution = terminal_dialog::ResolveConfirmedName("/m", c.typed, rules, probe);
    EXPECT_EQ(resolution.verdict, c.verdict) << c.typed;
    EXPECT_EQ(resolution.path, c.path) << c.typed;
  }

  // With must_exist off, a name the probe reports missing is confirmed; with it on, nothere.wav
  // gave kMissing.
  rules.must_exist = false;
  EXPECT_EQ(terminal_dialog::ResolveConfirmedName("/m", "new.wav", rules, probe).verdict,
            Verdict::kConfirm);
}

}  // namespace
