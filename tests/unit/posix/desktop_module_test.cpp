// The module is looked at before it is mapped, must be of this build, and
// its answer is taken only when it is the path the hook accepted.
#include "front_end/desktop_module.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialog_window.h"
#include "front_end/module_file_check.h"
#include "temp_folder.h"

namespace {

using posix_dialog::LoadDesktopModule;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopModuleTest : public TempFolderTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  bool Loadable(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    std::string why;
    const bool loadable =
        posix_dialog::ModuleFileLoadable(fd, posix_dialog::ProgramMachine(), &why);
    close(fd);
    return loadable;
  }
};

TEST_F(DesktopModuleTest, OnlyAWholeObjectForThisMachineIsMapped) {
  const std::string whole = Bytes(FAKE_MODULE);
  ASSERT_GT(whole.size(), 4096u);
  EXPECT_TRUE(Loadable(FAKE_MODULE));
  std::string other_machine = whole;
  other_machine[18] = static_cast<char>(other_machine[18] ^ 0x7f);  // e_machine
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"empty", ""}, Case{"a header's start", whole.substr(0, 16)},
        Case{"the headers only", whole.substr(0, 1024)},
        Case{"cut in half", whole.substr(0, whole.size() / 2)},
        Case{"all but its last byte", whole.substr(0, whole.size() - 1)},
        Case{"text", "#!/bin/sh\necho hello\n"}, Case{"another machine", other_machine}}) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("module.so", c.bytes);
    EXPECT_FALSE(Loadable(path));
    // Refused before the loader sees it: a cut file would kill the process
    // with SIGBUS there.
    EXPECT_EQ(LoadDesktopModule(path), nullptr);
  }
}

TEST_F(DesktopModuleTest, AModuleOfAnotherBuildIsNotRun) {
  EXPECT_EQ(LoadDesktopModule(FAKE_MODULE_OTHER_BUILD), nullptr);
  EXPECT_NE(LoadDesktopModule(FAKE_MODULE), nullptr);
}

// The request's hook: refuses the first name it is offered when asked to.
bool refuse_next = false;
UINT_PTR CALLBACK Hook(HWND window, UINT message, WPARAM, LPARAM) {
  if (message != WM_NOTIFY || !refuse_next) return 0;
  SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
  return 1;
}

TEST_F(DesktopModuleTest, OnlyThePathTheHookAcceptedIsTaken) {
  const DesktopRunFunction run = LoadDesktopModule(FAKE_MODULE);
  ASSERT_NE(run, nullptr);
  struct Case {
    const char* answer;
    bool with_hook;
    bool refuse;
    int expected;
    const char* file;  // lpstrFile afterwards
  };
  for (const Case& c : {
           Case{"honest", true, false, kDesktopAccepted, "/media/chord.wav"},
           Case{"honest", false, false, kDesktopAccepted, "/media/chord.wav"},
           Case{"honest", true, true, kDesktopCancelled, "/media/chord.wav"},
           // Said accepted without a word to the hook: the buffer's old text
           // (or nothing) is never printed.
           Case{"lie", true, false, kDesktopUnavailable, ""},
           Case{"lie", false, false, kDesktopUnavailable, ""},
           Case{"swap", true, false, kDesktopUnavailable, ""},
       }) {
    SCOPED_TRACE(std::string(c.answer) + (c.with_hook ? " with hook" : "") +
                 (c.refuse ? " refused" : ""));
    setenv("FAKE_MODULE_ANSWER", c.answer, 1);
    refuse_next = c.refuse;
    char file[260] = "";
    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.lpstrFile = file;
    request.nMaxFile = sizeof(file);
    request.Flags = c.with_hook ? OFN_ENABLEHOOK | OFN_EXPLORER : OFN_EXPLORER;
    request.lpfnHook = c.with_hook ? Hook : nullptr;
    const DWORD flags = request.Flags;
    int caught = -1;
    EXPECT_EQ(posix_dialog::RunDesktopModule(run, &request, &caught), c.expected);
    EXPECT_STREQ(file, c.file);
    EXPECT_EQ(caught, 0);
    // The request is the caller's again, as it gave it.
    EXPECT_EQ(request.Flags, flags);
    EXPECT_EQ(request.lpfnHook, c.with_hook ? Hook : nullptr);
  }
}

}  // namespace
