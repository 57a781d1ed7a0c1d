// What a confirmed text's meaning leads to: a file the hook takes or
// refuses, a path too long to return, and the rest handed on.
#include "core/session/conclusion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using posix_dialog::Conclusion;
using posix_dialog::Meaning;

// Refuses every name whose last byte is 'k', through both the answer and
// the slot, as a real hook must.
UINT_PTR CALLBACK RefuseK(HWND window, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  if (notify->hdr.code != CDN_FILEOK) return 0;
  const std::string path = notify->lpOFN->lpstrFile;
  const bool refuse = !path.empty() && path.back() == 'k';
  SetWindowLongPtrA(window, DWLP_MSGRESULT, refuse ? 1 : 0);
  return refuse ? 1 : 0;
}

TEST(ConclusionTest, Table) {
  struct Case {
    Meaning meaning;
    Conclusion::Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {{Meaning::kPick, "/m/a.wav", "", ""}, Conclusion::kAccepted, ""},
      {{Meaning::kPick, "/m/x.lnk", "", ""},
       Conclusion::kStay,
       "This name was not accepted: 'x.lnk'"},
      {{Meaning::kPick, "/m/nnnnnnnnnnnnnnnnnnnn.wav", "", ""},
       Conclusion::kStay,
       "The path is too long: 27 bytes; at most 19."},
      {{Meaning::kStay, "", "", "File does not exist: 'gone '"},
       Conclusion::kStay,
       "File does not exist: 'gone '"},
      {{Meaning::kOpenFolder, "/m/sub", "", ""}, Conclusion::kOpenFolder, ""},
      {{Meaning::kFilter, "/m/sub", "*.txt", ""}, Conclusion::kFilter, ""},
      {{Meaning::kNothing, "", "", ""}, Conclusion::kNothing, ""},
  };
  for (const Case& c : cases) {
    std::vector<char> file(20, '\0');
    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(file.size());
    request.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lpfnHook = RefuseK;
    posix_dialog::RequestExchange exchange(&request);
    const Conclusion got = posix_dialog::Conclude(c.meaning, &exchange);
    SCOPED_TRACE(c.meaning.path);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.message, c.message);
    if (c.kind == Conclusion::kOpenFolder || c.kind == Conclusion::kFilter) {
      EXPECT_EQ(got.folder, c.meaning.path);
      EXPECT_EQ(got.pattern, c.meaning.pattern);
    }
    if (c.kind == Conclusion::kAccepted) {
      EXPECT_EQ(std::string(file.data()), c.meaning.path);
    }
  }
}

}  // namespace
