// The preview band: what the dialog's notifications and the workers' news
// turn into on screen. Everything here runs on the dialog's thread and
// returns at once; reading and playing happen on the workers.
#include "preview_pane.h"

// After <windows.h>, which they build on.
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "ansi_code_page.h"
#include "i18n.h"
#include "preview_ids.h"
#include "wave/wave_words.h"

namespace windows_preview {
namespace {

// The workers' news, posted to the hook window.
constexpr UINT kDetailsRead = WM_APP + 0x57;
constexpr UINT kPlayerNews = WM_APP + 0x58;

// The band's geometry in dialog units, as in the template: it scales with
// the dialog's font and so with the DPI.
constexpr int kBandHeight = 72;
constexpr int kMargin = 4;
constexpr int kLineHeight = 8;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kGap = 6;
constexpr int kWaveformTop = 24;
constexpr int kWaveformHeight = 34;

HWND Control(HWND hook, int id) { return GetDlgItem(hook, id); }

void SetText(HWND control, const std::string& text) {
  // Unchanged text is not set again: a label flickers when it is.
  char shown[512] = "";
  GetWindowTextA(control, shown, sizeof(shown));
  if (text != shown) SetWindowTextA(control, text.c_str());
}

// The path of the selection in the Open dialog, in the ANSI code page;
// empty when there is none.
std::string SelectedPath(HWND dialog) {
  // With no name in the name box the dialog answers with its folder.
  char name[4] = "";
  if (SendMessageA(dialog, CDM_GETSPEC, sizeof(name), reinterpret_cast<LPARAM>(name)) <= 1) {
    return "";
  }
  std::vector<char> path(MAX_PATH * 2);
  for (;;) {
    const LRESULT needed =
        SendMessageA(dialog, CDM_GETFILEPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
    if (needed <= 0) return "";
    if (static_cast<std::size_t>(needed) <= path.size()) return path.data();
    path.resize(static_cast<std::size_t>(needed));  // too small: it says what it needs
  }
}

// A control of the Open dialog in the hook window's coordinates; nullopt
// when the dialog has no such control showing.
std::optional<RECT> DialogControl(HWND hook, int id) {
  HWND control = GetDlgItem(GetParent(hook), id);
  // Its own style: the dialog as a whole is not visible yet when first laid out.
  if (control == nullptr || (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) == 0) {
    return std::nullopt;
  }
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, hook, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace

PreviewPane::PreviewPane(HWND hook_window)
    : hook_(hook_window),
      format_(Control(hook_window, IDC_PREVIEW_FORMAT)),
      file_(Control(hook_window, IDC_PREVIEW_FILE)),
      play_(Control(hook_window, IDC_PREVIEW_PLAY)),
      status_(Control(hook_window, IDC_PREVIEW_STATUS)),
      waveform_(Control(hook_window, IDC_PREVIEW_WAVEFORM)),
      reader_(hook_window, kDetailsRead),
      player_(hook_window, kPlayerNews) {
  SetWindowTextA(play_, _("&Play"));
  ShowSelection(true);
  LayOut();
}

PreviewPane::~PreviewPane() { player_.Stop(); }

void PreviewPane::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr) return;
      if (header->code == CDN_SELCHANGE) ShowSelection(false);
      if (header->code == CDN_FOLDERCHANGE) ShowSelection(true);
      if (header->code == CDN_FILEOK) {
        // Open stops the sound, whether or not the name is then taken.
        player_.Stop();
        ShowPlayer();
      }
      if (header->code == CDN_INITDONE) LayOut();
      return;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDC_PREVIEW_PLAY && HIWORD(wParam) == BN_CLICKED) PlayOrStop();
      return;
    case WM_SIZE: LayOut(); return;
    case kDetailsRead: ShowDetails(); return;
    case kPlayerNews: ShowPlayer(); return;
    default: return;
  }
}

void PreviewPane::ShowSelection(bool folder_changed) {
  // A new folder has nothing selected yet, whatever the name box still says.
  const std::string path = folder_changed ? "" : SelectedPath(GetParent(hook_));
  // A name the code page cannot carry arrives with '?' for what it lost, or
  // as a look-alike that may be another file's name (Omega.wav for
  // Ωmega.wav): the same ANSI path, another file.
  const bool lost = !path.empty() && !DialogNameFitsCodePage(hook_, path.c_str());
  if (!path.empty() && path == path_ && lost == lost_) return;
  path_ = path;
  lost_ = lost;
  player_.Stop();
  ShowPlayer();
  waveform_.SetEnvelope(common::Envelope());
  SetText(file_, "");
  SetText(status_, "");
  if (path.empty() || lost) {
    reader_.Want("");  // a read still under way is old news now
    SetText(format_, path.empty()
                         ? _("No file selected")
                         : _("This file name cannot be passed on in the system's code page"));
    EnableWindow(play_, FALSE);
    return;
  }
  SetText(format_, common::DetailsPendingText());
  EnableWindow(play_, TRUE);
  reader_.Want(path);
}

void PreviewPane::ShowDetails() {
  const std::optional<common::FileDetails> details = reader_.Read();
  if (!details.has_value()) return;  // news of a file no longer shown
  SetText(format_, common::DetailsText(*details));
  SetText(file_, details->is_regular()
                     ? common::SizeText(details->size) + "  " + common::TimeText(details->modified)
                     : "");
  waveform_.SetEnvelope(details->envelope);
  EnableWindow(play_, details->is_regular());
}

void PreviewPane::ShowPlayer() {
  const PlayerStatus status = player_.status();
  const bool here = status.path == path_ && !path_.empty();
  if (status.playing != playing_) {
    playing_ = status.playing;
    // One key, Alt+P, both plays and stops.
    SetWindowTextA(play_, playing_ ? _("Sto&p") : _("&Play"));
  }
  waveform_.SetPlayPosition(here && status.playing ? std::optional<double>(status.position)
                                                   : std::nullopt);
  if (here && !status.problem.empty()) SetText(status_, status.problem);
}

void PreviewPane::PlayOrStop() {
  if (playing_) {
    player_.Stop();
  } else if (!path_.empty() && !lost_) {
    SetText(status_, "");
    player_.Play(path_);
  }
  ShowPlayer();
}

void PreviewPane::LayOut() {
  const auto x = [this](int units) {
    RECT place = {units, 0, 0, 0};
    MapDialogRect(hook_, &place);
    return static_cast<int>(place.left);
  };
  const auto y = [this](int units) {
    RECT place = {0, units, 0, 0};
    MapDialogRect(hook_, &place);
    return static_cast<int>(place.top);
  };
  RECT client;
  GetClientRect(hook_, &client);
  // In line with the dialog's own controls where it has them: from the File
  // name label's left edge to the Open and Cancel buttons' right edge, the
  // Play button under them and as wide.
  const std::optional<RECT> label = DialogControl(hook_, stc3);
  const std::optional<RECT> cancel = DialogControl(hook_, IDCANCEL);
  const int left = label.has_value() ? label->left : x(kMargin);
  const int right = cancel.has_value() ? cancel->right : client.right - x(kMargin);
  const int top = client.bottom - y(kBandHeight) + y(2);
  const int button_left = cancel.has_value() ? cancel->left : right - x(kButtonWidth);
  const int button_height = cancel.has_value() ? cancel->bottom - cancel->top : y(kButtonHeight);
  const int text_width = std::max(0, button_left - x(kGap) - left);
  const int line = y(kLineHeight);
  HDWP moves = BeginDeferWindowPos(5);
  const auto place = [&moves](HWND control, int left_edge, int top_edge, int width, int height) {
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, control, nullptr, left_edge, top_edge, std::max(0, width),
                             std::max(0, height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  };
  place(format_, left, top, text_width, line);
  place(file_, left, top + y(10), text_width, line);
  place(play_, button_left, top, right - button_left, button_height);
  place(GetDlgItem(hook_, IDC_PREVIEW_WAVEFORM), left, top + y(kWaveformTop - 2), right - left,
        y(kWaveformHeight));
  // Clear of the corner below the Play button, where the dialog's size grip is.
  place(status_, left, top + y(kWaveformTop - 2 + kWaveformHeight + 3), text_width, line);
  if (moves != nullptr) EndDeferWindowPos(moves);
  waveform_.SetMarkWidth(x(1));
}

}  // namespace windows_preview
