// The few drawing calls the window manager's defaults make. The drawing area sits
// above the window manager, so these reach it through weak references: without
// it they do nothing and report failure.
#pragma once

#include "win/base.h"

namespace win::gdi_bridge {

bool RegionBox(HRGN region, RECT& box);
bool SetRegionToRect(HRGN region, const RECT& rect);
bool FillBackground(HDC dc, const RECT& rect, HBRUSH brush);
HBRUSH SysColorBrush(int index);
void SetControlColors(HDC dc, COLORREF text, COLORREF back);

}  // namespace win::gdi_bridge
