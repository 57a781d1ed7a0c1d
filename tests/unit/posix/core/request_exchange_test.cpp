// How the dialog talks to the request record and its hook: one table from
// the buffer's size and the hook's two answers to what the record holds.
#include "core/session/request_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using posix_dialog::Offer;

// What the scripted hook answers to CDN_FILEOK, and what it saw.
struct Script {
  // The two answers are separate: `returned` is the hook's return value, `slot` is what it stores
  // under DWLP_MSGRESULT. Only both being nonzero refuses a path.
  UINT_PTR returned = 0;
  LONG_PTR slot = 0;
  std::vector<UINT> codes;
  // Starts at -1, so a 0 found later shows that the hook ran and found the slot empty.
  LONG_PTR slot_on_entry = -1;
  std::string path_seen;
  std::string file_seen;
} g_script;

// The hook gets no pointer to the test's data, so it works through the global script. A test has
// to reset that script before its first call, or answers and codes from an earlier one would leak
// in.
UINT_PTR CALLBACK ScriptedHook(HWND window, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYA* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  g_script.codes.push_back(notify->hdr.code);
  // Read before the line below that sets the slot, so this is what the exchange left there and not
  // the hook's own answer.
  g_script.slot_on_entry = GetWindowLongPtrA(window, DWLP_MSGRESULT);
  if (notify->hdr.code != CDN_FILEOK) return 0;
  // Copied during the call, which shows that the path is already in the record's buffer when the
  // hook is asked.
  g_script.path_seen = notify->lpOFN->lpstrFile;
  g_script.file_seen = notify->pszFile;
  SetWindowLongPtrA(window, DWLP_MSGRESULT, g_script.slot);
  return g_script.returned;
}

// The request points into this object's own vectors, so a copy of a Record would still write to
// the buffers of the first one.
struct Record {
  // Filled with '#' and no NUL, so any byte written shows up, including a terminator.
  explicit Record(DWORD max_file) : file(max_file + 8, '#'), title(16, '#') {
    request.lStructSize = sizeof(request);
    request.lpstrFile = file.data();
    request.nMaxFile = max_file;
    request.lpstrFileTitle = title.data();
    request.nMaxFileTitle = 16;
    request.Flags = OFN_EXPLORER | OFN_ENABLEHOOK;
    request.lpfnHook = ScriptedHook;
  }
  OPENFILENAMEA request{};
  std::vector<char> file;  // nMaxFile bytes, then guard bytes that must stay '#'
  std::vector<char> title;
};

TEST(RequestExchangeTest, OfferTable) {
  // The offsets in the table count from 0 in this path: the name starts at 3, after "/m/", and the
  // extension at 9, just past the dot.
  const std::string path = "/m/chord.wav";  // 12 bytes and a NUL
  struct {
    const char* what;
    DWORD max_file;
    UINT_PTR returned;
    LONG_PTR slot;
    Offer offer;
    std::string file;  // lpstrFile's first bytes afterwards
    WORD offset;
    WORD extension;
    // The title is filled only on acceptance. A refused path leaves it alone, although lpstrFile
    // and both offsets have been set by then.
    std::string title;  // lpstrFileTitle afterwards ("#" untouched)
  } cases[] = {
      {"accepted: 0 and empty slot", 260, 0, 0, Offer::kAccepted, path, 3, 9, "chord.wav"},
      {"refused: nonzero and slot set", 260, 1, 1, Offer::kRefused, path, 3, 9, "#"},
      {"returned 0, slot set: accepted", 260, 0, 1, Offer::kAccepted, path, 3, 9, "chord.wav"},
      {"returned 1, empty slot: accepted", 260, 1, 0, Offer::kAccepted, path, 3, 9, "chord.wav"},
      {"exactly fits with its NUL", 13, 1, 1, Offer::kRefused, path, 3, 9, "#"},
      {"one byte short: nothing written", 12, 0, 0, Offer::kTooLong, "#", 0, 0, "#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_script = Script{};
    g_script.returned = c.returned;
    g_script.slot = c.slot;
    Record record(c.max_file);
    posix_dialog::RequestExchange exchange(&record.request);
    EXPECT_EQ(exchange.OfferPath(path), c.offer);
    // Only as many bytes as the row expects are compared, so "#" checks just the first byte of an
    // untouched buffer.
    EXPECT_EQ(std::string(record.file.data(), c.file.size()), c.file);
    EXPECT_EQ(record.request.nFileOffset, c.offset);
    EXPECT_EQ(record.request.nFileExtension, c.extension);
    EXPECT_EQ(std::string(record.title.data(), c.title.size()), c.title);
    // Covers the 8 guard bytes: for a max_file of 13 these are indexes 13 to 20.
    for (std::size_t i = c.max_file; i < record.file.size(); ++i) {
      ASSERT_EQ(record.file[i], '#') << "written past nMaxFile at " << i;
    }
    if (c.offer == Offer::kTooLong) {
      EXPECT_TRUE(g_script.codes.empty()) << "the hook was asked about a path it cannot get";
    } else {
      EXPECT_EQ(g_script.path_seen, path);
      EXPECT_EQ(g_script.file_seen, "chord.wav");
    }
  }
}

TEST(RequestExchangeTest, ClearsTheSlotBeforeEveryCallAndSkipsAHookNotEnabled) {
  g_script = Script{};
  g_script.returned = 1;
  g_script.slot = 1;
  Record record(260);
  posix_dialog::RequestExchange exchange(&record.request);
  EXPECT_EQ(exchange.OfferPath("/m/Shortcut.lnk"), Offer::kRefused);
  exchange.Notify(CDN_SELCHANGE);
  // The value comes from the second call, since each call overwrites it. The first one left 1 in
  // the slot, so 0 here means it was cleared in between.
  EXPECT_EQ(g_script.slot_on_entry, 0);
  EXPECT_EQ(g_script.codes, (std::vector<UINT>{CDN_FILEOK, CDN_SELCHANGE}));

  g_script = Script{};
  record.request.Flags = OFN_EXPLORER;  // a hook named but not enabled
  posix_dialog::RequestExchange no_hook(&record.request);
  no_hook.Notify(CDN_INITDONE);
  // With no hook to ask, the path counts as accepted.
  EXPECT_EQ(no_hook.OfferPath("/m/Shortcut.lnk"), Offer::kAccepted);
  EXPECT_TRUE(g_script.codes.empty());
}

TEST(RequestExchangeTest, NameWithoutExtensionAndShortTitleBuffer) {
  g_script = Script{};
  Record record(260);
  // The real buffer still has 16 bytes; only the size the record states is lowered.
  record.request.nMaxFileTitle = 5;  // "chimes" and its NUL need 7
  posix_dialog::RequestExchange exchange(&record.request);
  // A title that does not fit is no reason to fail the offer. It is left out whole, not cut short,
  // as the untouched first byte below shows.
  EXPECT_EQ(exchange.OfferPath("/a.b/chimes"), Offer::kAccepted);
  EXPECT_EQ(record.request.nFileOffset, 5);
  EXPECT_EQ(record.request.nFileExtension, 0) << "a dot in a folder is no extension";
  EXPECT_EQ(record.title[0], '#');
}

}  // namespace
