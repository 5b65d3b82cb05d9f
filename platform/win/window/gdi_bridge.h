// The few drawing calls the window manager's defaults make, through the calls the
// drawing area registers (win/detail/drawing_calls.h): before it has, they do
// nothing and report failure.
#pragma once

#include "win/base.h"
#include "win/detail/drawing_calls.h"

namespace win::gdi_bridge {

// The registered calls, or null.
const detail::DrawingCalls* Calls();

bool RegionBox(HRGN region, RECT& box);
bool SetRegionToRect(HRGN region, const RECT& rect);
bool FillBackground(HDC dc, const RECT& rect, HBRUSH brush);
HBRUSH SysColorBrush(int index);
void SetControlColors(HDC dc, COLORREF text, COLORREF back);

}  // namespace win::gdi_bridge
