// Windows: the dialog's ANSI path is checked against the Unicode text the
// dialog itself holds. An ANSI dialog gives lossy bytes through every ANSI
// route (lpstrFile, and CDM_GETFILEPATH even when sent with SendMessageW),
// so the Unicode comes from the folder's ID list and from the File name
// box's own text.
#include "code_page_check.h"

#include <windows.h>
// After <windows.h>, which they build on.
#include <commdlg.h>
#include <dlgs.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "ansi_code_page.h"

namespace {

// The Explorer dialog's File name box: a combo box, or an edit box in
// dialogs without one. Empty when neither is there.
std::wstring FileNameBoxText(HWND dialog) {
  HWND box = GetDlgItem(dialog, cmb13);
  if (box == nullptr) box = GetDlgItem(dialog, edt1);
  if (box == nullptr) return L"";
  const int length = GetWindowTextLengthW(box);
  if (length <= 0) return L"";
  std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1);
  GetWindowTextW(box, text.data(), length + 1);
  return text.data();
}

// The name as typed or selected, without the quotes the dialog allows
// around one.
std::wstring BoxName(HWND dialog) {
  std::wstring name = FileNameBoxText(dialog);
  if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') {
    name = name.substr(1, name.size() - 2);
  }
  return name;
}

std::wstring FolderPath(HWND dialog) {
  // An ID list is binary, so the ANSI dialog passes it on untouched.
  std::vector<BYTE> list(4096);
  const LRESULT needed =
      SendMessageW(dialog, CDM_GETFOLDERIDLIST, list.size(), reinterpret_cast<LPARAM>(list.data()));
  if (needed <= 0 || static_cast<std::size_t>(needed) > list.size()) return L"";
  wchar_t path[MAX_PATH * 4] = L"";
  if (!SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(list.data()), path)) return L"";
  return path;
}

// A typed name the dialog resolves without the folder: "C:\x.wav",
// "\\server\share\x.wav", "\x.wav".
bool IsRootedPath(const std::wstring& name) {
  return (name.size() >= 2 && name[1] == L':') ||
         (!name.empty() && (name[0] == L'\\' || name[0] == L'/'));
}

void ExplainRefusal(HWND hook_window, const std::wstring& name) {
  HWND dialog = GetParent(hook_window);
  wchar_t title[256] = L"";
  if (dialog != nullptr) GetWindowTextW(dialog, title, 256);
  const std::wstring text = L"This file name cannot be passed on in the system's code page: " +
                            name + L". Rename the file or choose another one.";
  MessageBoxW(dialog, text.c_str(), title, MB_OK | MB_ICONWARNING);
}

}  // namespace

bool FitsAnsiCodePage(const wchar_t* text) {
  if (std::wcschr(text, L'?') != nullptr) return false;
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return false;
  std::vector<char> bytes(static_cast<std::size_t>(size));
  BOOL used_default = FALSE;
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, -1, bytes.data(), size, nullptr,
                          &used_default) <= 0) {
    return false;
  }
  return !used_default;
}

bool DialogNameFitsCodePage(HWND hook_window, const char* ansi_path) {
  // A '?' in the ANSI path is proof of loss on its own.
  if (ansi_path != nullptr && std::strchr(ansi_path, '?') != nullptr) return false;
  HWND dialog = GetParent(hook_window);
  const std::wstring name = dialog != nullptr ? BoxName(dialog) : L"";
  if (name.empty()) return true;
  // Converting without best fit tells whether the dialog's own conversion,
  // which does use best fit, could have changed anything: a path built from
  // texts that fit the code page exactly comes out exactly.
  return FitsAnsiCodePage(name.c_str()) &&
         (IsRootedPath(name) || FitsAnsiCodePage(FolderPath(dialog).c_str()));
}

bool ConfirmedNameSurvivesCodePage(HWND hook_window, const char* ansi_path) {
  if (DialogNameFitsCodePage(hook_window, ansi_path)) return true;
  HWND dialog = GetParent(hook_window);
  ExplainRefusal(hook_window, dialog != nullptr ? BoxName(dialog) : L"");
  return false;
}
