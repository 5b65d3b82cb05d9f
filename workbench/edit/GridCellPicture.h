// Drawing a bitmap in a grid cell: the picture rectangle (the bitmap's width minus 1
// by its height minus 1) centred in the cell, and the bitmap copied at its full size
// from that rectangle's corner.
#pragma once

#include "mfc/Geometry.h"
#include "win/gdi.h"

namespace grid_cell {

// 0 by 0 for a null or unknown handle.
CSize BitmapSize(HBITMAP bitmap);
CRect CentredPictureRect(const CRect& cell, CSize bitmap);
// SRCCOPY through a memory context compatible with `dc`; nothing for a null bitmap.
void CopyBitmap(HDC dc, HBITMAP bitmap, CPoint topLeft);

}  // namespace grid_cell
