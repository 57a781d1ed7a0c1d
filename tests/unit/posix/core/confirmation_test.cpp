// What a checked name leads to, and the words that keep the dialog open:
// one table, shared by every front-end.
#include "core/request/confirmation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

using posix_dialog::Conclusion;
using posix_dialog::Resolution;
using posix_dialog::Verdict;

// Refuses every name whose last byte is 'k', through both the answer and
// the slot, as a real hook must.
UINT_PTR CALLBACK RefuseK(HWND window, UINT message, WPARAM, LPARAM lParam) {
  // lParam may be read as a notification only for WM_NOTIFY, so other messages are answered 0
  // before the cast.
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  if (notify->hdr.code != CDN_FILEOK) return 0;
  const std::string path = notify->lpOFN->lpstrFile;
  // back() on an empty string is undefined, hence the test for empty first. "/m/x.lnk" is refused,
  // "/m/a.wav" is not.
  const bool refuse = !path.empty() && path.back() == 'k';
  // Zero is written too, so that no earlier refusal stays in the slot.
  SetWindowLongPtrA(window, DWLP_MSGRESULT, refuse ? 1 : 0);
  return refuse ? 1 : 0;
}

TEST(ConfirmationTest, ConclusionTable) {
  struct Case {
    Verdict verdict;
    const char* path;
    int error;
    // The messages for a missing or inaccessible file quote this text, trailing space and all; the
    // one for an invalid path quotes the resolved path instead.
    const char* typed;
    Conclusion::Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {Verdict::kConfirm, "/m/a.wav", 0, "a.wav", Conclusion::kAccepted, ""},
      {Verdict::kConfirm, "/m/x.lnk", 0, "x.lnk", Conclusion::kStay,
       "This name was not accepted: 'x.lnk'"},
      {Verdict::kConfirm, "/m/nnnnnnnnnnnnnnnnnnnn.wav", 0, "n", Conclusion::kStay,
       "The path is too long: 27 bytes; at most 19."},
      {Verdict::kMissing, "/m/gone.wav", 0, "gone ", Conclusion::kStay,
       "File does not exist: 'gone '"},
      {Verdict::kInaccessible, "/m/s/a.wav", EACCES, "s/a.wav", Conclusion::kStay,
       "Cannot open 's/a.wav': Permission denied"},
      {Verdict::kInvalidPath, "/m/a\nb.wav", 0, "a\nb.wav", Conclusion::kStay,
       "The path is not valid: it holds a control character: '/m/a\nb.wav'"},
      {Verdict::kOpenFolder, "/m/sub", 0, "sub", Conclusion::kOpenFolder, ""},
  };
  for (const Case& c : cases) {
    // Twenty bytes hold a path of 19 and its closing zero. "/m/", twenty n's and ".wav" make 27,
    // so that case cannot fit, while "/m/x.lnk" fits and is left to the hook. A fresh buffer for
    // each case keeps one path from showing up in the next.
    std::vector<char> file(20, '\0');
    OPENFILENAMEA request{};
    request.lStructSize = sizeof(request);
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(file.size());
    request.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lpfnHook = RefuseK;
    posix_dialog::RequestExchange exchange(&request);
    const Resolution resolution{c.verdict, c.path, c.error};
    const Conclusion got = posix_dialog::Conclude(resolution, c.typed, &exchange);
    EXPECT_EQ(got.kind, c.kind) << c.path;
    EXPECT_EQ(got.message, c.message) << c.path;
    if (c.kind == Conclusion::kOpenFolder) {
      EXPECT_EQ(got.folder, c.path);
    }
    // Acceptance has a second effect to check: the path must have reached the request's own buffer
    // through the exchange.
    if (c.kind == Conclusion::kAccepted) {
      EXPECT_EQ(std::string(file.data()), c.path);
    }
  }
}

}  // namespace
