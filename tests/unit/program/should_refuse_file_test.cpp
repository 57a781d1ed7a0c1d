// The naming rule, case by case.
#include "should_refuse_file.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct RuleCase {
  const char* path;
  const char* fallback;
  bool refused;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << (c.path ? c.path : "(null)") << " | " << (c.fallback ? c.fallback : "(null)");
}

class ShouldRefuseFileTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ShouldRefuseFileTest, Verdict) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(ShouldRefuseFile(c.path, c.fallback), c.refused)
      << "path=" << (c.path ? c.path : "(null)")
      << " fallback=" << (c.fallback ? c.fallback : "(null)");
}

// The fallback is deliberately a refusable name wherever the path holds a
// backslash: it must not be looked at then.
INSTANTIATE_TEST_SUITE_P(
    Rule, ShouldRefuseFileTest,
    ::testing::Values(
        RuleCase{"C:\\Media\\chord.wav", "x", false},
        RuleCase{"C:\\Media\\Shortcut.lnk", "ok.wav", true},
        RuleCase{"C:\\Media\\UPPER.LNK", "ok.wav", true},
        RuleCase{"C:\\Media\\Mixed.Lnk", "ok.wav", true},
        RuleCase{"C:\\Media\\.lnk", "ok.wav", true}, RuleCase{"C:\\Media\\chimes", "ok.wav", true},
        RuleCase{"C:\\Media\\a.lnk.wav", "x", false},
        RuleCase{"C:\\Media\\a.wav.lnk", "ok.wav", true}, RuleCase{"C:\\Media\\name.", "x", false},
        RuleCase{"C:\\Media\\x.lnkx", "x", false}, RuleCase{"C:\\Media\\x.ln", "x", false},
        RuleCase{"C:\\Media\\", "ok.wav", true}, RuleCase{"C:\\My.Sounds\\chimes", "ok.wav", true},
        RuleCase{"C:\\Media\\any.txt", "x", false},  // the rule does not ask for WAVE
        // No backslash in the path: the fallback text is judged, whole.
        RuleCase{"/media/chord.wav", "chord.wav", false},
        RuleCase{"/media/Shortcut.lnk", "Shortcut.LNK", true},
        RuleCase{"/media/chimes", "chimes", true},
        RuleCase{"/media/x", "dir.x\\chimes", false},  // from the last dot, backslash and all
        RuleCase{"", "a.wav", false}, RuleCase{"/media/x", "", true},
        // Missing texts never crash: a missing fallback is refused.
        RuleCase{"/media/chord.wav", nullptr, true}, RuleCase{nullptr, "chord.wav", false},
        RuleCase{nullptr, nullptr, true}));

}  // namespace
