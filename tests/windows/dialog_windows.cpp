// Test helper: lists the windows of a dialog that another program shows, so
// that a test under Wine can read what the dialog says. For the first
// visible top-level window with the given title, prints one line for it and
// one for each window inside it:
//
//   <handle> <parent> <id> <name> <class> <visible> <enabled> <left> <top> <right> <bottom> <text>
//
// with the rectangle in screen pixels, <name> the preview control the ID
// stands for (or "-") and the text as UTF-8. With --ink NAME, prints instead
// how many pixels of that preview control show in the system's text colour:
// how much of the waveform is drawn. Exit status 1 when no such dialog
// shows.
//
// Usage: dialog_windows.exe TITLE [--ink NAME]
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "preview_ids.h"

namespace {

struct Named {
  int id;
  const char* name;
};
constexpr Named kPreviewControls[] = {
    {IDC_PREVIEW_FORMAT, "preview.format"},     {IDC_PREVIEW_FILE, "preview.file"},
    {IDC_PREVIEW_WAVEFORM, "preview.waveform"}, {IDC_PREVIEW_PLAY, "preview.play"},
    {IDC_PREVIEW_STATUS, "preview.status"},
};

const char* NameOf(int id) {
  for (const Named& control : kPreviewControls) {
    if (control.id == id) return control.name;
  }
  return "-";
}

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

std::wstring Wide(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(std::wcslen(wide.c_str()));
  return wide;
}

std::wstring TextOf(HWND window) {
  // WM_GETTEXT crosses processes; a hung dialog gives no text, not a hang.
  wchar_t text[1024] = L"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, &ignored);
  return text;
}

void PrintLine(HWND window) {
  wchar_t kind[128] = L"";
  GetClassNameW(window, kind, 128);
  RECT place;
  GetWindowRect(window, &place);
  const int id = GetDlgCtrlID(window);
  std::string text = Utf8(TextOf(window));
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::printf("%p %p %d %s %s %d %d %ld %ld %ld %ld %s\n", static_cast<void*>(window),
              static_cast<void*>(GetParent(window)), id, NameOf(id), Utf8(kind).c_str(),
              IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0, place.left,
              place.top, place.right, place.bottom, text.c_str());
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
  PrintLine(window);
  return TRUE;
}

struct Search {
  std::wstring title;
  HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
  Search* search = reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && TextOf(window) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct ControlSearch {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindControl(HWND window, LPARAM data) {
  ControlSearch* search = reinterpret_cast<ControlSearch*>(data);
  if (GetDlgCtrlID(window) == search->id) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Pixels of `control` on screen that differ from its most common colour.
long InkOf(HWND control) {
  RECT place;
  GetClientRect(control, &place);
  MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&place), 2);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  if (width <= 0 || height <= 0) return 0;
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
  GdiFlush();
  const DWORD* pixels = static_cast<const DWORD*>(bits);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The system's colours are the same for every program of the session:
  // this one's text colour is the dialog's.
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const DWORD ink = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
  long count_of_ink = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if ((pixels[i] & 0xFFFFFF) == ink) ++count_of_ink;
  }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  return count_of_ink;
}

}  // namespace

int main(int argc, char** argv) {
  // Lines end in LF alone, whatever the console does.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--ink") == 0)) {
    std::fprintf(stderr, "usage: dialog_windows.exe TITLE [--ink NAME]\n");
    return 2;
  }
  Search search;
  search.title = Wide(argv[1]);
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  if (argc == 4) {
    ControlSearch control;
    control.id = -1;
    for (const Named& named : kPreviewControls) {
      if (std::strcmp(named.name, argv[3]) == 0) control.id = named.id;
    }
    EnumChildWindows(search.found, FindControl, reinterpret_cast<LPARAM>(&control));
    if (control.found == nullptr) return 1;
    std::printf("%ld\n", InkOf(control.found));
    return 0;
  }
  PrintLine(search.found);
  EnumChildWindows(search.found, PrintChild, 0);
  return 0;
}
