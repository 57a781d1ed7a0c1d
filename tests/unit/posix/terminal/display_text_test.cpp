// Names on screen: never a raw control byte, and always one way back.
#include "terminal/view/display_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <random>
#include <string>

namespace {

class DisplayTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

// The inverse of DisplayText, written independently of it.
std::string Unescape(const std::wstring& shown) {
  std::string bytes;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == L'\\' && i + 1 < shown.size() && shown[i + 1] == L'\\') {
      bytes += '\\';
      ++i;
    } else if (shown[i] == L'\\' && i + 3 < shown.size() && shown[i + 1] == L'x') {
      bytes += static_cast<char>(
          std::stoi(std::string(shown.begin() + i + 2, shown.begin() + i + 4), nullptr, 16));
      i += 3;
    } else {
      char buffer[8];
      std::mbstate_t state{};
      bytes.append(buffer, std::wcrtomb(buffer, shown[i], &state));
    }
  }
  return bytes;
}

TEST_F(DisplayTextTest, EscapesWhatIsNotPrintable) {
  struct {
    std::string bytes;
    std::wstring shown;
  } cases[] = {
      {"chord.wav", L"chord.wav"},
      {"esc\x1b[31mred", L"esc\\x1b[31mred"},
      {"a\nb\rc\x7f", L"a\\x0ab\\x0dc\\x7f"},
      {"caf\xC3\xA9", L"caf\u00e9"},
      {"\xC2\x9B"
       "1m",
       L"\\xc2\\x9b1m"},  // C1 CSI
      {"bad\xFF\xC3", L"bad\\xff\\xc3"},
      {"back\\slash", L"back\\\\slash"},
      {"\xCC\x81x", L"\\xcc\\x81x"},  // a combining mark with nothing under it
      // Format characters: a right-to-left override that would show
      // "x\u202Egnp.wav" as "xvaw.png", a zero-width space, a BOM, a tag.
      {"x\xE2\x80\xAEgnp.wav", L"x\\xe2\\x80\\xaegnp.wav"},
      {"a\xE2\x80\x8Bzero.wav", L"a\\xe2\\x80\\x8bzero.wav"},
      {"\xEF\xBB\xBF"
       "bom",
       L"\\xef\\xbb\\xbfbom"},
      {"t\xF3\xA0\x80\x81", L"t\\xf3\\xa0\\x80\\x81"},
      {"soft\xC2\xADhyphen", L"soft\\xc2\\xadhyphen"},
  };
  for (const auto& c : cases) EXPECT_EQ(posix_dialog::terminal::DisplayText(c.bytes), c.shown);
}

TEST_F(DisplayTextTest, RandomBytesNeverShowAControlAndRoundTrip) {
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 24, '\0');
    for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
    const std::wstring shown = posix_dialog::terminal::DisplayText(bytes);
    for (wchar_t wc : shown) ASSERT_TRUE(wc >= 0x20 && wc != 0x7F && !(wc >= 0x80 && wc < 0xA0));
    ASSERT_EQ(Unescape(shown), bytes);
  }
}

TEST_F(DisplayTextTest, FitsWideCharactersByColumns) {
  const std::wstring text = L"\u65e5\u672c.wav";  // two double-width characters
  EXPECT_EQ(posix_dialog::terminal::DisplayWidth(text), 8);
  EXPECT_EQ(posix_dialog::terminal::FitToWidth(text, 3), L"\u65e5");
  EXPECT_EQ(posix_dialog::terminal::FitToWidth(text, 0), L"");
}

}  // namespace
