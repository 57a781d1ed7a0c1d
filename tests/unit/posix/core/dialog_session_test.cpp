// One dialog's run as every front-end shares it: the request read once,
// the hook told in the platform's order, a confirmed text checked.
#include "core/session/dialog_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/session/starting_folder.h"
#include "temp_folder.h"

namespace {

std::vector<UINT> g_codes;  // what the hook was told, in order

UINT_PTR CALLBACK RecordingHook(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) g_codes.push_back(0);
  if (message != WM_NOTIFY) return 0;
  g_codes.push_back(reinterpret_cast<const OFNOTIFYA*>(lParam)->hdr.code);
  return 0;
}

class DialogSessionTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    g_codes.clear();
    record_.lStructSize = sizeof(record_);
    record_.lpstrFile = file_;
    record_.nMaxFile = sizeof(file_);
    record_.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    record_.lpfnHook = RecordingHook;
    record_.lpstrDefExt = "wav";
  }
  OPENFILENAMEA record_{};
  char file_[64] = "";
};

TEST_F(DialogSessionTest, ReadsTheRequestOnce) {
  record_.lpstrFilter = "Text\0*.txt\0Wave (*.wav)\0*.wav;*.wave\0";
  record_.nFilterIndex = 2;
  std::memcpy(file_, "preset.wav", 11);
  const posix_dialog::DialogRequest request = posix_dialog::ReadRequest(record_);
  EXPECT_EQ(request.title, "Open");  // none given
  ASSERT_EQ(request.types.size(), 2u);
  EXPECT_EQ(request.type_index, 1u);
  EXPECT_EQ(request.types[1].patterns, (std::vector<std::string>{"*.wav", "*.wave"}));
  EXPECT_EQ(request.rules.default_extension, "wav");
  EXPECT_TRUE(request.rules.must_exist);
  EXPECT_EQ(request.preset_name, "preset.wav");

  // No filter: every file, under a name of its own; a preset name that
  // fills the buffer without its NUL is read no further than the buffer.
  record_.lpstrFilter = nullptr;
  record_.lpstrTitle = "Pick";
  std::memset(file_, 'x', sizeof(file_));
  const posix_dialog::DialogRequest bare = posix_dialog::ReadRequest(record_);
  EXPECT_EQ(bare.title, "Pick");
  ASSERT_EQ(bare.types.size(), 1u);
  EXPECT_EQ(bare.types[0].patterns, std::vector<std::string>{"*"});
  EXPECT_EQ(bare.preset_name, std::string(sizeof(file_), 'x'));
}

// The caller's preset name goes into the field once, at the first folder
// shown; later folders open with an empty field.
TEST_F(DialogSessionTest, GivesThePresetNameOnce) {
  std::memcpy(file_, "preset.wav", 11);
  posix_dialog::DialogSession session(&record_, std::make_shared<posix_dialog::Wakeup>());
  EXPECT_EQ(session.TakePresetName(), std::optional<std::string>("preset.wav"));
  EXPECT_EQ(session.TakePresetName(), std::nullopt);
}

// The platform's order: WM_INITDIALOG, CDN_INITDONE, then each folder with
// its selection; a picked file goes to the hook as CDN_FILEOK.
TEST_F(DialogSessionTest, TellsTheHookInThePlatformsOrder) {
  const std::string media = Path("media");
  ASSERT_EQ(mkdir(media.c_str(), 0700), 0);
  ASSERT_EQ(close(creat((media + "/chord.wav").c_str(), 0600)), 0);
  record_.lpstrInitialDir = media.c_str();
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  posix_dialog::DialogSession session(&record_, wakeup);
  std::optional<std::string> folder = session.Begin();
  for (int i = 0; !folder && i < 100; ++i) {
    usleep(50 * 1000);
    folder = session.TakeStartingFolder();
  }
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(*folder, media);
  session.FolderShown();
  session.SelectionChanged();
  std::optional<posix_dialog::Conclusion> conclusion =
      session.Confirm(*folder, {"CHORD.WAV", "CHORD.WAV", false});
  for (int i = 0; !conclusion && i < 100; ++i) {
    usleep(50 * 1000);
    conclusion = session.TakeConclusion();
  }
  ASSERT_TRUE(conclusion.has_value());
  EXPECT_EQ(conclusion->kind, posix_dialog::Conclusion::kAccepted);
  EXPECT_EQ(std::string(file_), media + "/chord.wav");  // the spelling stored
  EXPECT_EQ(g_codes, (std::vector<UINT>{0, CDN_INITDONE, CDN_FOLDERCHANGE, CDN_SELCHANGE,
                                        CDN_SELCHANGE, CDN_FILEOK}));
}

// A file that will not open for reading is asked about once: the same
// file confirmed next is taken (and the hook gets it); anything confirmed
// in between, or another folder shown, asks again.
TEST_F(DialogSessionTest, AsksOnceAboutAFileItCannotRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string media = Path("media");
  ASSERT_EQ(mkdir(media.c_str(), 0700), 0);
  ASSERT_EQ(close(creat((media + "/locked.wav").c_str(), 0)), 0);
  ASSERT_EQ(close(creat((media + "/chord.wav").c_str(), 0600)), 0);
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  posix_dialog::DialogSession session(&record_, wakeup);
  const auto confirm = [&](const std::string& name) {
    std::optional<posix_dialog::Conclusion> conclusion =
        session.Confirm(media, {name, name, false});
    for (int i = 0; !conclusion && i < 100; ++i) {
      usleep(50 * 1000);
      conclusion = session.TakeConclusion();
    }
    return conclusion.value_or(posix_dialog::Conclusion());
  };
  using posix_dialog::Conclusion;
  const Conclusion asked = confirm("locked.wav");
  EXPECT_EQ(asked.kind, Conclusion::kAsk);
  EXPECT_EQ(asked.message, "Cannot read 'locked.wav': Permission denied");
  EXPECT_EQ(confirm("nosuch.wav").kind, Conclusion::kStay);
  EXPECT_EQ(confirm("locked").kind, Conclusion::kAsk);  // asked again
  session.FolderShown();
  EXPECT_EQ(confirm("locked.wav").kind, Conclusion::kAsk);
  EXPECT_TRUE(std::string(file_).empty());
  EXPECT_EQ(confirm("locked.wav").kind, Conclusion::kAccepted);
  EXPECT_EQ(std::string(file_), media + "/locked.wav");
}

// As shells do: with HOME unset or empty, "~" is the home the password
// database gives.
TEST(HomeFolderTest, FallsBackToThePasswordDatabase) {
  const char* saved = std::getenv("HOME");
  const std::string kept = saved != nullptr ? saved : "";
  setenv("HOME", "/somewhere", 1);
  EXPECT_EQ(posix_dialog::HomeFolder(), "/somewhere");
  for (bool unset : {true, false}) {
    if (unset) {
      unsetenv("HOME");
    } else {
      setenv("HOME", "", 1);
    }
    const std::string home = posix_dialog::HomeFolder();
    EXPECT_FALSE(home.empty());
    EXPECT_EQ(home.front(), '/');
    EXPECT_NE(home, "/somewhere");
  }
  if (saved != nullptr) setenv("HOME", kept.c_str(), 1);
}

}  // namespace
