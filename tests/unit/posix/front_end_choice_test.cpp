// Which dialog answers, by WAVEPICK_DIALOG and whether a display is named.
#include "front_end/front_end_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using posix_dialog::FrontEnd;

TEST(FrontEndChoiceTest, OrderTable) {
  const FrontEnd kT = FrontEnd::kTerminal;
  const FrontEnd kD = FrontEnd::kDesktop;
  struct {
    const char* choice;
    bool display;
    std::vector<FrontEnd> order;
  } cases[] = {
      {nullptr, false, {kT}},     // a console with no display: as always
      {nullptr, true, {kT, kD}},  // the terminal first, as ssh asks its askpass
      {"auto", true, {kT, kD}},
      {"Desktop", true, {kT, kD}},  // unknown values (case counts) are auto
      {"", true, {kT, kD}},
      {"desktop", true, {kD, kT}},
      {"desktop", false, {kD, kT}},  // a window wanted; the module finds no display
      {"terminal", true, {kT}},
      {"terminal", false, {kT}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posix_dialog::FrontEndsToTry(c.choice, c.display), c.order)
        << (c.choice != nullptr ? c.choice : "(unset)") << " display " << c.display;
  }
}

}  // namespace
