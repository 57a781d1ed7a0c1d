// The request record the program hands to the Open dialog, field by field.
#include "open_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "file_ok_hook.h"

namespace {

TEST(OpenRequestTest, EveryFieldHasItsValue) {
  OPENFILENAMEA request;
  std::memset(&request, 0xAB, sizeof(request));  // anything not set must come out zero
  char file[MAX_PATH];
  // Filling the buffer first shows that FillOpenRequest itself empties it; the dialog would take
  // leftover text as the initial file name.
  std::memset(file, 'x', sizeof(file));
  FillOpenRequest(&request, file);

  EXPECT_EQ(request.lStructSize, sizeof(OPENFILENAMEA));
  // Pins the whole record's layout for 64-bit and 32-bit builds, since the dialog uses lStructSize
  // to tell which version of the record it was given.
  EXPECT_EQ(sizeof(OPENFILENAMEA), sizeof(void*) == 8 ? 152u : 88u);
  EXPECT_EQ(request.hwndOwner, nullptr);
  // The program's own module, which holds the preview's template.
  EXPECT_EQ(request.hInstance, GetModuleHandleA(nullptr));
  EXPECT_NE(request.hInstance, nullptr);
  // The filter holds NULs, so the length is given: 12 characters and a NUL, 5 and a NUL, then the
  // NUL that ends the list, 20 in all. A plain C string comparison would stop after the first 12.
  EXPECT_EQ(std::string(request.lpstrFilter, 20), std::string("Wave (*.wav)\0*.wav\0\0", 20));
  EXPECT_EQ(request.lpstrCustomFilter, nullptr);
  EXPECT_EQ(request.nMaxCustFilter, 0u);
  EXPECT_EQ(request.nFilterIndex, 0u);
  EXPECT_EQ(request.lpstrFile, file);
  EXPECT_EQ(request.nMaxFile, 260u);
  EXPECT_EQ(file[0], '\0');
  EXPECT_EQ(request.lpstrFileTitle, nullptr);
  EXPECT_EQ(request.nMaxFileTitle, 0u);
  EXPECT_STREQ(request.lpstrInitialDir, "%SystemRoot%\\Media");
  EXPECT_STREQ(request.lpstrTitle, "Open wave file");
  // The number pins the bits themselves, and the next check names them, so a wrong flag constant
  // in a platform header is caught too.
  EXPECT_EQ(request.Flags, 0x00881064u);
  EXPECT_EQ(request.Flags,
            static_cast<DWORD>(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLEHOOK |
                               OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_ENABLESIZING));
  EXPECT_EQ(request.nFileOffset, 0u);
  EXPECT_EQ(request.nFileExtension, 0u);
  EXPECT_STREQ(request.lpstrDefExt, "wav");
  EXPECT_EQ(request.lCustData, 0);
  // The dialog uses the hook and the template name only because OFN_ENABLEHOOK and
  // OFN_ENABLETEMPLATE are set above.
  EXPECT_EQ(request.lpfnHook, &FileOkHook);
  EXPECT_STREQ(request.lpTemplateName, "WAVEPICK_PREVIEW");
  EXPECT_EQ(request.pvReserved, nullptr);
  EXPECT_EQ(request.dwReserved, 0u);
  EXPECT_EQ(request.FlagsEx, 0u);
}

// On 64-bit builds alignment leaves gaps, such as the four bytes between lStructSize and
// hwndOwner, which no check by field can see.
TEST(OpenRequestTest, PaddingIsZeroToo) {
  OPENFILENAMEA request;
  std::memset(&request, 0xAB, sizeof(request));
  char file[MAX_PATH];
  FillOpenRequest(&request, file);
  OPENFILENAMEA expected;
  std::memset(&expected, 0, sizeof(expected));
  // Copy the assigned fields over a zeroed record: the bytes must then agree.
  expected.lStructSize = request.lStructSize;
  expected.hInstance = request.hInstance;
  expected.lpstrFilter = request.lpstrFilter;
  expected.lpstrFile = request.lpstrFile;
  expected.nMaxFile = request.nMaxFile;
  expected.lpstrInitialDir = request.lpstrInitialDir;
  expected.lpstrTitle = request.lpstrTitle;
  expected.Flags = request.Flags;
  expected.lpstrDefExt = request.lpstrDefExt;
  expected.lpfnHook = request.lpfnHook;
  expected.lpTemplateName = request.lpTemplateName;
  // Fields not copied above are still zero in expected, so this also fails if FillOpenRequest
  // starts setting another field to a nonzero value; that field must then be copied too.
  EXPECT_EQ(std::memcmp(&expected, &request, sizeof(request)), 0);
}

}  // namespace
