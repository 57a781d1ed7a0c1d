// The preview band of the Open dialog: the selected file's length and
// format, its size and time, its waveform, and a Play/Stop button. It lives
// in the hook window (the child dialog made from the preview's template),
// follows the dialog's selection, and is laid out again as the dialog is
// sized.
#pragma once

#include <windows.h>

#include <string>

#include "details_reader.h"
#include "wave_out_player.h"
#include "waveform_view.h"

namespace windows_preview {

class PreviewPane {
 public:
  // Takes over the template's controls in `hook_window`, whose parent is
  // the Open dialog. Throws std::system_error when a worker cannot start.
  explicit PreviewPane(HWND hook_window);
  // Stops what plays.
  ~PreviewPane();
  PreviewPane(const PreviewPane&) = delete;
  PreviewPane& operator=(const PreviewPane&) = delete;

  // A message the hook window received (not WM_INITDIALOG or WM_DESTROY,
  // which make and end the pane).
  void OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void ShowSelection(bool folder_changed);
  void ShowDetails();
  void ShowPlayer();
  void PlayOrStop();
  void LayOut();

  HWND hook_;
  HWND format_;
  HWND file_;
  HWND play_;
  HWND status_;
  WaveformView waveform_;
  DetailsReader reader_;
  WaveOutPlayer player_;
  std::string path_;      // the file shown; empty for none
  bool lost_ = false;     // path_ is not the name selected: the code page lost it
  bool playing_ = false;  // what the button says
};

}  // namespace windows_preview
