/*
 * Measures a bitmap, centres its rectangle in a cell and copies it to the screen, with the
 * measuring step also turning away handles that are no bitmap.
 */
#include "GridCellPicture.h"

namespace grid_cell {

CSize BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return CSize(0, 0);
  return CSize(info.bmWidth, info.bmHeight);
}

CRect CentredPictureRect(const CRect& cell, CSize bitmap) {
  // A 32 by 32 bitmap in a cell 101 wide gives width 31 and a left margin of (101 - 31) / 2 = 35.
  const int width = bitmap.cx - 1, height = bitmap.cy - 1;
  const int left = cell.left + (cell.Width() - width) / 2;
  const int top = cell.top + (cell.Height() - height) / 2;
  return CRect(left, top, left + width, top + height);
}

void CopyBitmap(HDC dc, HBITMAP bitmap, CPoint topLeft) {
  const CSize size = BitmapSize(bitmap);
  if (size.cx <= 0 || size.cy <= 0) return;
  HDC memory = ::CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ previous = ::SelectObject(memory, bitmap);
  ::BitBlt(dc, topLeft.x, topLeft.y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, previous);
  ::DeleteDC(memory);
}

}  // namespace grid_cell
