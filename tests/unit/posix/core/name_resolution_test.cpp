// What a confirmed name resolves to, against a made-up file system.
#include "core/names/name_resolution.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

namespace {

using posix_dialog::PathKind;
using posix_dialog::Verdict;

// Every row resolves one typed name against the folder "/m" under the same rules, with the probe
// answering from a map in place of the disk.
TEST(NameResolutionTest, Table) {
  // The keys are whole, normalized paths and are looked up exactly. "sub/../chord.wav" is
  // therefore found only if it has become "/m/chord.wav" before the probe is asked.
  const std::map<std::string, PathKind> files = {
      {"/m", PathKind::kFolder},
      {"/m/sub", PathKind::kFolder},
      {"/m/chord.wav", PathKind::kOther},
      {"/m/chimes", PathKind::kOther},
      {"/m/both", PathKind::kOther},
      {"/m/both.wav", PathKind::kOther},
      {"/h/a.wav", PathKind::kOther},
      {"/m/nl\ndir", PathKind::kFolder},
      {"/m/nl\ndir/a.wav", PathKind::kOther},
      {"/m/e\x1b[2Jd/a.wav", PathKind::kOther},
      {"/m/locked/a.wav", PathKind::kInaccessible},
  };
  const posix_dialog::PathProbe probe = [&](const std::string& path, int* error) {
    auto it = files.find(path);
    // The error is written only for an inaccessible path, and only if the caller passed somewhere
    // to put it. For a missing path *error stays untouched, so the 0 expected in those rows has to
    // come from the resolver itself.
    if (it != files.end() && it->second == PathKind::kInaccessible && error != nullptr) {
      *error = EACCES;
    }
    return it == files.end() ? PathKind::kMissing : it->second;
  };
  posix_dialog::ConfirmRules rules;
  // Written without its dot: "chord" is tried as "chord.wav".
  rules.default_extension = "wav";
  rules.must_exist = true;
  rules.home = "/h";

  // The path is checked for rejected names too. "nothere" is reported as "/m/nothere", without the
  // default extension, and "nl\ndir/a.wav" is invalid even though the map holds that file, so
  // existing does not excuse a control byte.
  struct {
    const char* typed;
    Verdict verdict;
    const char* path;
    int error;
  } cases[] = {
      {"chord.wav", Verdict::kConfirm, "/m/chord.wav", 0},
      {"chord", Verdict::kConfirm, "/m/chord.wav", 0},  // default extension added
      {"chimes", Verdict::kConfirm, "/m/chimes", 0},    // no twin: stays as typed
      {"both", Verdict::kConfirm, "/m/both.wav", 0},    // the twin wins
      {"sub", Verdict::kOpenFolder, "/m/sub", 0},
      {"sub/../chord.wav", Verdict::kConfirm, "/m/chord.wav", 0},
      {"/m/./sub/", Verdict::kOpenFolder, "/m/sub", 0},
      {"~/a.wav", Verdict::kConfirm, "/h/a.wav", 0},
      {"nothere.wav", Verdict::kMissing, "/m/nothere.wav", 0},
      {"nothere", Verdict::kMissing, "/m/nothere", 0},
      {"line\nbreak.wav", Verdict::kInvalidPath, "/m/line\nbreak.wav", 0},
      // A folder's control byte breaks the line as surely as the name's.
      {"nl\ndir/a.wav", Verdict::kInvalidPath, "/m/nl\ndir/a.wav", 0},
      {"e\x1b[2Jd/a.wav", Verdict::kInvalidPath, "/m/e\x1b[2Jd/a.wav", 0},
      {"nl\ndir", Verdict::kOpenFolder, "/m/nl\ndir", 0},  // entering it is fine
      {"locked/a.wav", Verdict::kInaccessible, "/m/locked/a.wav", EACCES},
  };
  for (const auto& c : cases) {
    const auto resolution = posix_dialog::ResolveConfirmedName("/m", c.typed, rules, probe);
    EXPECT_EQ(resolution.verdict, c.verdict) << c.typed;
    EXPECT_EQ(resolution.path, c.path) << c.typed;
    EXPECT_EQ(resolution.error, c.error) << c.typed;
  }

  // The map has no "/m/new.wav", and with the rule lifted that no longer matters: the name
  // confirms, where "nothere.wav" above came out as missing.
  rules.must_exist = false;
  EXPECT_EQ(posix_dialog::ResolveConfirmedName("/m", "new.wav", rules, probe).verdict,
            Verdict::kConfirm);
}

}  // namespace
