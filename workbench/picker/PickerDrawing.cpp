/*
 * Loads bitmaps and works out where to draw them. PlacePreview decides how much of a thumbnail to
 * take and uses FitCentred for its place; DrawBitmapPart can then draw the result.
 */
#include "PickerDrawing.h"

#include <algorithm>

#include "RScopedDrawing.h"
#include "mfc/ModuleState.h"

namespace picker {

HBITMAP LoadPageBitmap(int id) { return ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

void DrawBitmapPart(HDC dc, HBITMAP bitmap, const RECT& target, int sourceWidth, int sourceHeight) {
  RBitmapDC source(dc, bitmap);
  ::SetStretchBltMode(dc, COLORONCOLOR);
  ::StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source.Get(), 0, 0,
               sourceWidth, sourceHeight, SRCCOPY);
}

RECT FitCentred(int width, int height, const RECT& area) {
  // An area turned inside out counts as empty, not as negative.
  const int areaWidth = std::max(0, static_cast<int>(area.right - area.left));
  const int areaHeight = std::max(0, static_cast<int>(area.bottom - area.top));
  if (width > areaWidth || height > areaHeight) {
    // The tighter side decides: 200 by 100 in a 100 by 100 area gives min(0.5, 1) = 0.5, so 100 by
    // 50, placed 25 below the top. The floor of 1 avoids a division by zero.
    const double scale = std::min(double(areaWidth) / std::max(1, width), double(areaHeight) / std::max(1, height));
    width = static_cast<int>(width * scale);
    height = static_cast<int>(height * scale);
  }
  const int left = area.left + (areaWidth - width) / 2, top = area.top + (areaHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}

PreviewPlacement PlacePreview(int width, int height, double scale, const RECT& area) {
  PreviewPlacement placement{width, height, {}};
  int targetWidth = width, targetHeight = height;
  if (scale > 0 && scale < 1 && width != height) {
    // Only the longer side is cut, but both are enlarged, which keeps the proportions. For 400 by
    // 200 at scale 0.5 the source becomes 200 by 200 and the target 400 by 400, before it is
    // shrunk to the area.
    int& longer = width > height ? placement.sourceWidth : placement.sourceHeight;
    longer = static_cast<int>(longer * scale);
    targetWidth = static_cast<int>(placement.sourceWidth / scale);
    targetHeight = static_cast<int>(placement.sourceHeight / scale);
  }
  placement.target = FitCentred(targetWidth, targetHeight, area);
  return placement;
}

}  // namespace picker
