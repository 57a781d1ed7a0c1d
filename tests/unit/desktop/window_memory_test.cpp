// What the desktop window remembers: kept in the usual per-user place,
// read back as written (a folder's bytes too, whatever they are), and a
// broken or missing file is as good as none.
#include "desktop/window_memory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "temp_folder.h"

namespace {

using posix_dialog::desktop::ReadWindowMemory;
using posix_dialog::desktop::WindowMemory;
using posix_dialog::desktop::WriteWindowMemory;

class WindowMemoryTest : public TempFolderTest {};

TEST_F(WindowMemoryTest, ComesBackAsWritten) {
  // Written into a folder that is not there yet.
  const std::string path = Path("state/wavepick/desktop.ini");
  for (const std::string& folder :
       {std::string("/home/me/sounds"), std::string("/tmp/take\xff\n.d"),
        std::string("/with spaces/and=equals")}) {
    ASSERT_TRUE(WriteWindowMemory(path, {720, 520, folder}));
    const WindowMemory read = ReadWindowMemory(path);
    EXPECT_EQ(read.width, 720);
    EXPECT_EQ(read.height, 520);
    EXPECT_EQ(read.folder, folder);
  }
}

TEST_F(WindowMemoryTest, ABrokenOrMissingFileRemembersNothing) {
  struct Case {
    const char* what;
    const char* text;
  };
  for (const Case& c : {Case{"not a key file", "\x01\x02 garbage ["},
                        Case{"no size", "[window]\nfolder=file:///tmp\n"},
                        Case{"a size below one", "[window]\nwidth=-5\nheight=300\n"},
                        Case{"a folder that is no URI", "[window]\nfolder=/tmp\n"}}) {
    SCOPED_TRACE(c.what);
    std::ofstream(Path("desktop.ini")) << c.text;
    const WindowMemory read = ReadWindowMemory(Path("desktop.ini"));
    EXPECT_EQ(read.width, 0);
    EXPECT_EQ(read.height, 0);
    if (std::string(c.what) != "no size") {
      EXPECT_EQ(read.folder, "");
    }
  }
  EXPECT_EQ(ReadWindowMemory(Path("none.ini")).width, 0);
}

TEST_F(WindowMemoryTest, KeptWhereTheDesktopKeepsState) {
  setenv("XDG_STATE_HOME", root_.c_str(), 1);
  EXPECT_EQ(posix_dialog::desktop::WindowMemoryPath(), root_ + "/wavepick/desktop.ini");
  // A relative value is not a place: the default then.
  setenv("XDG_STATE_HOME", "relative/state", 1);
  setenv("HOME", root_.c_str(), 1);
  EXPECT_EQ(posix_dialog::desktop::WindowMemoryPath(),
            root_ + "/.local/state/wavepick/desktop.ini");
}

}  // namespace
