// Paints the waveform control itself (a subclass of the static control), off
// screen first so that the play mark moving does not flicker.
#include "waveform_view.h"

// After <windows.h>, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace windows_preview {
namespace {

// Windows identifies a subclass by the procedure and this id together, so the install and both
// removals must pass the same pair.
constexpr UINT_PTR kSubclassId = 1;

// The loudest band of each pixel column's share of the slices, 0..1.
std::vector<float> ColumnPeaks(const common::Envelope& envelope, int columns) {
  std::vector<float> peaks(static_cast<std::size_t>(columns), 0.0f);
  if (envelope.empty() || columns <= 0) return peaks;
  for (int x = 0; x < columns; ++x) {
    // Column x covers slices first up to but not including end. With 100 slices over 40 columns,
    // column 1 takes slices 2 to 4. With 10 slices, column 5 gets 1 for both bounds, so end is
    // raised to 2 and slice 1 is drawn again instead of leaving a gap. The product is formed in
    // long long so that it cannot overflow an int.
    const int first = static_cast<int>(static_cast<long long>(x) * envelope.slices / columns);
    const int end = std::max(
        first + 1, static_cast<int>(static_cast<long long>(x + 1) * envelope.slices / columns));
    float peak = 0.0f;
    for (unsigned band = 0; band < envelope.bands; ++band) {
      for (int slice = first; slice < end && slice < envelope.slices; ++slice) {
        peak = std::max(peak, envelope.at(band, slice));
      }
    }
    peaks[static_cast<std::size_t>(x)] = std::clamp(peak, 0.0f, 1.0f);
  }
  return peaks;
}

}  // namespace

WaveformView::WaveformView(HWND control) : control_(control) {
  // Paint gets this pointer back with every message, so the view must stay at one address while
  // the subclass is installed.
  SetWindowSubclass(control_, Paint, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  InvalidateRect(control_, nullptr, TRUE);
}

WaveformView::~WaveformView() { RemoveWindowSubclass(control_, Paint, kSubclassId); }

void WaveformView::SetEnvelope(const common::Envelope& envelope) {
  envelope_ = envelope;
  InvalidateRect(control_, nullptr, FALSE);
}

void WaveformView::SetPlayPosition(std::optional<double> position) {
  if (position == position_) return;
  position_ = position;
  InvalidateRect(control_, nullptr, FALSE);
}

// Nothing is invalidated here: a new width shows at the next repaint.
void WaveformView::SetMarkWidth(int pixels) { mark_width_ = std::max(1, pixels); }

LRESULT CALLBACK WaveformView::Paint(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR /*id*/, DWORD_PTR self) {
  switch (message) {
    case WM_ERASEBKGND: return 1;  // all of it is painted below
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      reinterpret_cast<const WaveformView*>(self)->Draw(dc, area);
      EndPaint(window, &paint);
      return 0;
    }
    // The subclass has to come off before the window is gone; the message still goes on to the
    // default handling below.
    case WM_NCDESTROY: RemoveWindowSubclass(window, Paint, kSubclassId); break;
    default: break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void WaveformView::Draw(HDC dc, const RECT& area) const {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  HDC canvas = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (canvas == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (canvas != nullptr) DeleteDC(canvas);
    return;
  }
  HGDIOBJ old_bitmap = SelectObject(canvas, bitmap);
  // The system's colours, whatever the theme: high contrast ones included.
  RECT all = {0, 0, width, height};
  FillRect(canvas, &all, GetSysColorBrush(COLOR_WINDOW));
  const int middle = height / 2;
  RECT line = {0, middle, width, middle + 1};
  FillRect(canvas, &line, GetSysColorBrush(COLOR_GRAYTEXT));
  const std::vector<float> peaks = ColumnPeaks(envelope_, width);
  HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
  // At height 41 the middle is row 20 and reach is 19: a peak of 0.5 gives half = 10, rows 10 to
  // 30, and a full peak fills rows 1 to 39.
  const int reach = std::max(0, middle - 1);
  for (int x = 0; x < width; ++x) {
    const float peak = peaks[static_cast<std::size_t>(x)];
    if (peak <= 0.0f) continue;
    // A quiet sound still shows: at least one pixel each side of the line.
    const int half = std::max(1, static_cast<int>(peak * static_cast<float>(reach) + 0.5f));
    RECT bar = {x, middle - half, x + 1, middle + half + 1};
    FillRect(canvas, &bar, ink);
  }
  if (position_.has_value()) {
    // The mark's left edge stops short of the right border so that its full width shows at the
    // end: width 200, mark 2 and position 1.0 give 198, not 200.
    const int x = std::clamp(static_cast<int>(*position_ * width), 0, width - mark_width_);
    RECT mark = {x, 0, x + mark_width_, height};
    FillRect(canvas, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  BitBlt(dc, area.left, area.top, width, height, canvas, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while selected into a DC, so the old one goes back first. The
  // system colour brushes belong to Windows and are not deleted.
  SelectObject(canvas, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(canvas);
}

}  // namespace windows_preview
