// The preview band in a dialog made from its own template, under a stand-in
// for the Open dialog that answers for its selection as the real one does:
// what the band says of each kind of file, that the newest selection wins,
// and what Play says when a file cannot play. No sound device is needed:
// these files never reach one.
#include <windows.h>
// After <windows.h>, which it builds on.
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "file_ok_hook.h"
#include "preview_ids.h"

namespace {

// What the stand-in dialog says is selected: the name box's text, and the
// path it makes of it.
struct Selection {
  std::string name;
  std::string path;
};

LRESULT CALLBACK OpenDialogStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != CDM_GETSPEC && message != CDM_GETFILEPATH) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  const auto* selection =
      reinterpret_cast<const Selection*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  const std::string& text = message == CDM_GETSPEC ? selection->name : selection->path;
  // As the dialog does: the size needed, NUL included; the text only if it fits.
  if (wParam > text.size())
    std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size() + 1);
}

INT_PTR CALLBACK Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<INT_PTR>(FileOkHook(window, message, wParam, lParam));
}

// Half a second of 16-bit mono at 8 kHz, at a quarter of full scale.
std::vector<unsigned char> HalfSecondWave() {
  const std::uint32_t data = 4000 * 2;
  std::vector<unsigned char> bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  };
  const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
  tag("RIFF");
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);
  put(8000, 4);
  put(16000, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(data, 4);
  for (int i = 0; i < 4000; ++i) put(i % 2 == 0 ? 0x2000 : 0xE000, 2);
  return bytes;
}

class PreviewPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    folder_ = std::string(temp) + "wavepick-preview-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(Path("sub").c_str(), nullptr));
    Write("tone.wav", HalfSecondWave());
    Write("empty.wav", {});

    WNDCLASSA kind = {};
    kind.lpfnWndProc = OpenDialogStandIn;
    kind.hInstance = GetModuleHandleA(nullptr);
    kind.lpszClassName = "WavepickOpenDialogStandIn";
    RegisterClassA(&kind);
    dialog_ = CreateWindowExA(0, kind.lpszClassName, "Open wave file", WS_OVERLAPPEDWINDOW, 0, 0,
                              600, 400, nullptr, nullptr, kind.hInstance, nullptr);
    ASSERT_NE(dialog_, nullptr);
    SetWindowLongPtrA(dialog_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&selection_));
    hook_ = CreateDialogParamA(kind.hInstance, "WAVEPICK_PREVIEW", dialog_, Hook, 0);
    ASSERT_NE(hook_, nullptr) << "the preview's template is not in the test program";
  }

  void TearDown() override {
    if (hook_ != nullptr) DestroyWindow(hook_);
    if (dialog_ != nullptr) DestroyWindow(dialog_);
    for (const char* name : {"tone.wav", "empty.wav"}) DeleteFileA(Path(name).c_str());
    RemoveDirectoryA(Path("sub").c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

  void Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(Path(name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  // The dialog's notification of `code`, as the hook window gets it.
  void Notify(UINT code) {
    OFNOTIFYA notify = {};
    notify.hdr.hwndFrom = dialog_;
    notify.hdr.code = code;
    SendMessageA(hook_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  }

  // Selects `name` in the folder ("" for nothing) and says so.
  void Select(const std::string& name) {
    selection_.name = name;
    selection_.path = name.empty() ? folder_ : Path(name);
    Notify(CDN_SELCHANGE);
  }

  std::string Text(int id) const {
    char text[512] = "";
    GetWindowTextA(GetDlgItem(hook_, id), text, sizeof(text));
    return text;
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(hook_, id)) != FALSE; }

  // Runs the dialog's messages until `done` holds or `limit_ms` pass.
  bool RunUntil(const std::function<bool()>& done, ULONGLONG limit_ms = 10000) {
    const ULONGLONG deadline = GetTickCount64() + limit_ms;
    while (!done()) {
      if (GetTickCount64() >= deadline) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    return true;
  }

  // The format line once the selection has been read.
  std::string ReadFormat() {
    RunUntil([this] { return Text(IDC_PREVIEW_FORMAT) != "Reading..."; });
    return Text(IDC_PREVIEW_FORMAT);
  }

  std::string folder_;
  Selection selection_;
  HWND dialog_ = nullptr;
  HWND hook_ = nullptr;
};

TEST_F(PreviewPaneTest, EachKindOfSelectionIsSaid) {
  struct {
    const char* name;
    const char* format;
    bool has_size;  // the second line gives size and time
    bool playable;
  } cases[] = {
      {"tone.wav", "0:00.50  8 kHz  mono  16-bit", true, true},
      {"empty.wav", "Not WAVE", true, true},  // Play says why it cannot
      {"gone.wav", "No such file", false, false},
      {"sub", "Folder", false, false},
      {"", "No file selected", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.name);
    EXPECT_EQ(ReadFormat(), c.format);
    EXPECT_EQ(Text(IDC_PREVIEW_FILE).find(" B") != std::string::npos ||
                  Text(IDC_PREVIEW_FILE).find(" KB") != std::string::npos,
              c.has_size)
        << Text(IDC_PREVIEW_FILE);
    EXPECT_EQ(Enabled(IDC_PREVIEW_PLAY), c.playable);
  }
}

TEST_F(PreviewPaneTest, TheNewestSelectionWins) {
  Select("tone.wav");
  Select("empty.wav");  // before the first read is shown
  EXPECT_EQ(ReadFormat(), "Not WAVE");
  Select("tone.wav");
  EXPECT_EQ(ReadFormat(), "0:00.50  8 kHz  mono  16-bit");
}

TEST_F(PreviewPaneTest, ANewFolderHasNothingSelected) {
  Select("tone.wav");
  ASSERT_EQ(ReadFormat(), "0:00.50  8 kHz  mono  16-bit");
  Notify(CDN_FOLDERCHANGE);
  EXPECT_EQ(Text(IDC_PREVIEW_FORMAT), "No file selected");
  EXPECT_EQ(Text(IDC_PREVIEW_FILE), "");
  EXPECT_FALSE(Enabled(IDC_PREVIEW_PLAY));
}

// A read still under way when the folder changes, or when a name the code
// page lost is selected, is never shown: it would name the file before and
// enable Play for it.
TEST_F(PreviewPaneTest, AReadOverTakenByNothingSelectedIsNotShown) {
  for (const std::string lost : {"", "??.wav"}) {
    Select("tone.wav");
    if (lost.empty()) {
      Notify(CDN_FOLDERCHANGE);
    } else {
      selection_.name = lost;
      selection_.path = Path(lost);
      Notify(CDN_SELCHANGE);
    }
    const std::string shown = Text(IDC_PREVIEW_FORMAT);
    EXPECT_FALSE(RunUntil([&] { return Text(IDC_PREVIEW_FORMAT) != shown; }, 2000)) << lost;
    EXPECT_FALSE(Enabled(IDC_PREVIEW_PLAY)) << lost;
  }
}

// The ANSI path has '?' where the code page lost a character: it may name
// another file, or none, so it is not read.
TEST_F(PreviewPaneTest, ANameTheCodePageLostIsNotRead) {
  selection_.name = "??.wav";
  selection_.path = Path("??.wav");
  Notify(CDN_SELCHANGE);
  EXPECT_EQ(Text(IDC_PREVIEW_FORMAT),
            "This file name cannot be passed on in the system's code page");
  EXPECT_FALSE(Enabled(IDC_PREVIEW_PLAY));
}

TEST_F(PreviewPaneTest, PlayThatCannotPlaySaysWhy) {
  struct {
    const char* name;
    bool remove_first;  // gone between its preview and Play
    const char* problem;
  } cases[] = {
      {"empty.wav", false, "Cannot play this format"},
      {"tone.wav", true, "Cannot play this file: "},  // then the system's reason
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.name);
    ReadFormat();
    if (c.remove_first) {
      ASSERT_TRUE(DeleteFileA(Path(c.name).c_str()));
    }
    SendMessageA(GetDlgItem(hook_, IDC_PREVIEW_PLAY), BM_CLICK, 0, 0);
    EXPECT_TRUE(RunUntil([this] { return !Text(IDC_PREVIEW_STATUS).empty(); }));
    EXPECT_EQ(Text(IDC_PREVIEW_STATUS).rfind(c.problem, 0), 0u) << Text(IDC_PREVIEW_STATUS);
    EXPECT_EQ(Text(IDC_PREVIEW_PLAY), "&Play");
  }
  // Moving on clears what the last Play said.
  Select("sub");
  EXPECT_EQ(Text(IDC_PREVIEW_STATUS), "");
}

// The workers outlive the band: their news for a window that has gone is
// dropped, not delivered to a pane that no longer exists.
TEST_F(PreviewPaneTest, ClosingWhileAFileIsReadEndsCleanly) {
  Select("tone.wav");
  DestroyWindow(hook_);
  hook_ = nullptr;
  // A fresh band in the same place works as the first did.
  hook_ = CreateDialogParamA(GetModuleHandleA(nullptr), "WAVEPICK_PREVIEW", dialog_, Hook, 0);
  ASSERT_NE(hook_, nullptr);
  Select("empty.wav");
  EXPECT_EQ(ReadFormat(), "Not WAVE");
}

}  // namespace
