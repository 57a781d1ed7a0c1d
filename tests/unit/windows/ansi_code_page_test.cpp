// Which names survive the ANSI code page whole (tests run under Wine with
// code page 1252, as on a western Windows system).
#include "ansi_code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePageTest, Table) {
  if (GetACP() != 1252) GTEST_SKIP() << "the table is written for code page 1252, not " << GetACP();
  struct {
    const wchar_t* name;
    bool fits;
  } cases[] = {
      {L"C:\\windows\\Media\\chord.wav", true},
      {L"caf\u00e9.wav", true},      // Latin-1: byte 0xE9
      {L"\u65e5\u672c.wav", false},  // CJK: would become "??.wav"
      {L"\u03a9mega.wav", false},    // best fit would make it "Omega.wav"
      {L"\u2126hm.wav", false},      // the ohm sign, another best-fit victim
      {L"what?.wav", false},         // a '?' can only stand for a loss
      {L"\u20ac price.wav", true},   // the euro sign is in 1252 (0x80)
      {L"", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsAnsiCodePage(c.name), c.fits) << static_cast<int>(c.name[0]);
  }
}

}  // namespace
