// The hook against the platform's message protocol: what it ignores, its two
// verdicts, and the message-result slot that carries them.
#include "file_ok_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hook_window.h"

namespace {

// A path with '|' standing for the host's separator, as writable bytes.
std::vector<char> Native(const char* path) {
  // The extra byte copies the terminating NUL, so data() can be passed on as a C string.
  std::vector<char> bytes(path, path + std::strlen(path) + 1);
  std::replace(bytes.begin(), bytes.end(), '|', kPathSeparator);
  return bytes;
}

// GoogleTest builds a new fixture for each test, so each starts with its own window and no slot
// value carries over.
class FileOkHookTest : public ::testing::Test {
 protected:
  // Sends one CDN_FILEOK the way the dialog would: lParam points to notify, which points to
  // request, which points to path. The records live on this stack frame, which is enough because
  // the hook is called directly and returns before they go.
  UINT_PTR Confirm(char* path, char* fallback) {
    OPENFILENAMEA request{};
    request.lpstrFile = path;
    OFNOTIFYA notify{};
    notify.hdr.code = CDN_FILEOK;
    notify.lpOFN = &request;
    notify.pszFile = fallback;
    return FileOkHook(window_.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  }
  LONG_PTR Slot() { return GetWindowLongPtrA(window_.handle(), DWLP_MSGRESULT); }

  HookWindow window_;
};

TEST_F(FileOkHookTest, RefusalIsReturnedAndStoredInTheSlot) {
  std::vector<char> path = Native("C:|Media|Shortcut.lnk");
  EXPECT_EQ(Confirm(path.data(), nullptr), 1u);
  EXPECT_EQ(Slot(), 1);
}

TEST_F(FileOkHookTest, AcceptanceClearsTheSlot) {
  // A leftover value of 7 makes the test show that acceptance writes 0; a slot that already held 0
  // would prove nothing.
  SetWindowLongPtrA(window_.handle(), DWLP_MSGRESULT, 7);
  std::vector<char> path = Native("C:|Media|chord.wav");
  EXPECT_EQ(Confirm(path.data(), nullptr), 0u);
  EXPECT_EQ(Slot(), 0);
}

TEST_F(FileOkHookTest, PathWithoutSeparatorIsJudgedByTheFileName) {
  char path[] = "Shortcut";
  char name[] = "Shortcut.lnk";
  EXPECT_EQ(Confirm(path, name), 1u);
  char good[] = "chord.wav";
  // The path is the same as in the refused call above, so only the file name can have changed the
  // verdict.
  EXPECT_EQ(Confirm(path, good), 0u);
}

TEST_F(FileOkHookTest, IgnoresOtherMessagesAndNotifications) {
  // A path that would be refused if judged, so a wrongly handled notification would show up as 1.
  std::vector<char> path = Native("C:|Media|Shortcut.lnk");
  OPENFILENAMEA request{};
  request.lpstrFile = path.data();
  OFNOTIFYA notify{};
  notify.lpOFN = &request;
  const LPARAM record = reinterpret_cast<LPARAM>(&notify);

  for (UINT message : {UINT{WM_INITDIALOG}, UINT{0x0111 /* WM_COMMAND */}, UINT{0}}) {
    // 5 is neither verdict, so a write of 0 or 1 would be seen. It is set again on each pass, so
    // one message cannot affect the next check.
    SetWindowLongPtrA(window_.handle(), DWLP_MSGRESULT, 5);
    EXPECT_EQ(FileOkHook(window_.handle(), message, 0, record), 0u) << message;
    EXPECT_EQ(Slot(), 5) << "slot untouched for message " << message;
  }
  // The codes on either side of CDN_FILEOK check that the hook compares for equality and not for a
  // range.
  for (UINT code :
       {CDN_INITDONE, CDN_SELCHANGE, CDN_FOLDERCHANGE, CDN_FILEOK + 1, CDN_FILEOK - 1}) {
    notify.hdr.code = code;
    SetWindowLongPtrA(window_.handle(), DWLP_MSGRESULT, 5);
    EXPECT_EQ(FileOkHook(window_.handle(), WM_NOTIFY, 0, record), 0u) << code;
    EXPECT_EQ(Slot(), 5) << "slot untouched for code " << code;
  }
}

TEST_F(FileOkHookTest, MissingRecordsDoNotCrash) {
  // With no record there is no code to read, so the message counts as ignored, not refused.
  EXPECT_EQ(FileOkHook(window_.handle(), WM_NOTIFY, 0, 0), 0u);

  OFNOTIFYA notify{};
  notify.hdr.code = CDN_FILEOK;
  char name[] = "chord.wav";
  notify.pszFile = name;  // no lpOFN: the file name alone decides
  EXPECT_EQ(FileOkHook(window_.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0u);

  // Here the notification is a real CDN_FILEOK but gives no text to judge, and that is a refusal.
  OPENFILENAMEA request{};  // lpstrFile null, no fallback
  notify.lpOFN = &request;
  notify.pszFile = nullptr;
  EXPECT_EQ(FileOkHook(window_.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 1u);
}

}  // namespace
