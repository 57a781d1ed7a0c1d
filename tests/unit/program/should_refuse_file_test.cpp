// The naming rule, case by case.
#include "should_refuse_file.h"

#include "platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct RuleCase {
  const char* path;  // '|' stands for the host's path separator
  const char* fallback;
  bool refused;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << (c.path ? c.path : "(null)") << " | " << (c.fallback ? c.fallback : "(null)");
}

class ShouldRefuseFileTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ShouldRefuseFileTest, Verdict) {
  const RuleCase& c = GetParam();
  std::string path = c.path != nullptr ? c.path : "";
  std::replace(path.begin(), path.end(), '|', kPathSeparator);
  EXPECT_EQ(ShouldRefuseFile(c.path != nullptr ? path.c_str() : nullptr, c.fallback), c.refused)
      << "path=" << (c.path ? path : "(null)")
      << " fallback=" << (c.fallback ? c.fallback : "(null)");
}

// The fallback is deliberately a refusable name wherever the path holds a
// separator: it must not be looked at then.
INSTANTIATE_TEST_SUITE_P(
    Rule, ShouldRefuseFileTest,
    ::testing::Values(
        RuleCase{"C:|Media|chord.wav", "x", false},
        RuleCase{"C:|Media|Shortcut.lnk", "ok.wav", true},
        RuleCase{"C:|Media|UPPER.LNK", "ok.wav", true},
        RuleCase{"C:|Media|Mixed.Lnk", "ok.wav", true}, RuleCase{"C:|Media|.lnk", "ok.wav", true},
        RuleCase{"C:|Media|chimes", "ok.wav", true}, RuleCase{"C:|Media|a.lnk.wav", "x", false},
        RuleCase{"C:|Media|a.wav.lnk", "ok.wav", true}, RuleCase{"C:|Media|name.", "x", false},
        RuleCase{"C:|Media|x.lnkx", "x", false}, RuleCase{"C:|Media|x.ln", "x", false},
        RuleCase{"C:|Media|", "ok.wav", true}, RuleCase{"C:|My.Sounds|chimes", "ok.wav", true},
        RuleCase{"C:|Media|any.txt", "x", false},  // the rule does not ask for WAVE
        // A folder named a\b.c: on POSIX its backslash is an ordinary byte, and
        // on Windows a separator; either way only the file's own name counts.
        RuleCase{"|m|a\\b.c|noext", "ok.wav", true},
        // No separator in the path: the fallback text is judged, whole.
        RuleCase{"chord.wav", "chord.wav", false}, RuleCase{"Shortcut.lnk", "Shortcut.LNK", true},
        RuleCase{"chimes", "chimes", true},
        RuleCase{"x", "dir.x\\chimes", false},  // from the last dot, backslash and all
        RuleCase{"", "a.wav", false}, RuleCase{"x", "", true},
        // Missing texts never crash: a missing fallback is refused.
        RuleCase{"x.wav", nullptr, true}, RuleCase{nullptr, "chord.wav", false},
        RuleCase{nullptr, nullptr, true}));

}  // namespace
