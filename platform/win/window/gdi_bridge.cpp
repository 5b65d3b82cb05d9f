#include "gdi_bridge.h"

// Declared as the drawing area defines them; weak, so that the window manager
// links and runs without it.
int GetRgnBox(HRGN region, LPRECT rect) __attribute__((weak));
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) __attribute__((weak));
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) __attribute__((weak));
HBRUSH GetSysColorBrush(int index) __attribute__((weak));
COLORREF SetTextColor(HDC dc, COLORREF color) __attribute__((weak));
COLORREF SetBkColor(HDC dc, COLORREF color) __attribute__((weak));

namespace win::gdi_bridge {

bool RegionBox(HRGN region, RECT& box) {
  if (!GetRgnBox || !region) return false;
  return GetRgnBox(region, &box) != 0;
}

bool SetRegionToRect(HRGN region, const RECT& r) {
  if (!SetRectRgn || !region) return false;
  return SetRectRgn(region, r.left, r.top, r.right, r.bottom) != 0;
}

bool FillBackground(HDC dc, const RECT& rect, HBRUSH brush) {
  if (!FillRect || !dc || !brush) return false;
  return FillRect(dc, &rect, brush) != 0;
}

HBRUSH SysColorBrush(int index) { return GetSysColorBrush ? GetSysColorBrush(index) : nullptr; }

void SetControlColors(HDC dc, COLORREF text, COLORREF back) {
  if (!dc) return;
  if (SetTextColor) SetTextColor(dc, text);
  if (SetBkColor) SetBkColor(dc, back);
}

}  // namespace win::gdi_bridge
