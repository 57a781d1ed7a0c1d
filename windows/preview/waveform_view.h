// The waveform overview: the peak envelope drawn in the system's colours,
// in device pixels across the control's client area, with the play
// position marked.
#pragma once

#include <windows.h>

#include <optional>

#include "wave/wave_format.h"

namespace windows_preview {

class WaveformView {
 public:
  // Draws into `control` (a static control of the template) from now on,
  // until the view or the control goes.
  explicit WaveformView(HWND control);
  ~WaveformView();
  WaveformView(const WaveformView&) = delete;
  WaveformView& operator=(const WaveformView&) = delete;

  // What to draw: an empty envelope draws the middle line alone.
  void SetEnvelope(const common::Envelope& envelope);
  // Where the play mark is (0..1), or none.
  void SetPlayPosition(std::optional<double> position);
  // The play mark's width in pixels, which follows the dialog's DPI.
  void SetMarkWidth(int pixels);

 private:
  static LRESULT CALLBACK Paint(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR self);
  void Draw(HDC dc, const RECT& area) const;

  HWND control_;
  common::Envelope envelope_;
  std::optional<double> position_;
  int mark_width_ = 1;
};

}  // namespace windows_preview
