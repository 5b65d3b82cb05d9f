/*
 * Fills an owner-drawn grid with bitmaps and paints them on request. LoadPresets hands each loaded
 * bitmap to the grid, which from then on must free it through RemoveAll or the destructor. The
 * cell size comes from MeasureItem, and DrawItem centres the picture and paints or wipes the
 * selection frame.
 */
#include "RPresetGridCtrl.h"

#include "GridCellPicture.h"
#include "RBitmapImage.h"

namespace {

// The picture rectangle enlarged by 2, outlined 2 pixels wide from its bottom-left
// corner up, across, down and back.
void DrawSelectionFrame(HDC dc, const CRect& picture, COLORREF color) {
  CRect frame = picture;
  frame.InflateRect(2, 2);
  HPEN pen = ::CreatePen(PS_SOLID, 2, color);
  if (pen == nullptr) return;
  HGDIOBJ previous = ::SelectObject(dc, pen);
  ::MoveToEx(dc, frame.left, frame.bottom, nullptr);
  ::LineTo(dc, frame.left, frame.top);
  ::LineTo(dc, frame.right, frame.top);
  ::LineTo(dc, frame.right, frame.bottom);
  ::LineTo(dc, frame.left, frame.bottom);
  ::SelectObject(dc, previous);
  ::DeleteObject(pen);
}

}  // namespace

RPresetGridCtrl::~RPresetGridCtrl() { DeleteBitmaps(); }

bool RPresetGridCtrl::LoadPresets(UINT first, UINT last) {
  if (GetSafeHwnd() != nullptr) ModifyStyle(LBS_SORT, 0);
  for (UINT id = first; id <= last; ++id) {
    HBITMAP bitmap = Load256Bitmap(id);
    if (bitmap == nullptr) return false;
    // Until AddItem succeeds the bitmap belongs to this loop, so a refused one is deleted here.
    if (AddItem(bitmap) < 0) {
      ::DeleteObject(bitmap);
      return false;
    }
    // Leaving before the increment keeps the loop finite when `last` is the largest UINT, where
    // ++id would wrap to 0.
    if (id == last) break;
  }
  return true;
}

// The items still hold the dead handles afterwards, so the caller must empty the grid at once or
// be destroying it.
void RPresetGridCtrl::DeleteBitmaps() {
  for (INT_PTR i = 0; i < Items().GetSize(); ++i)
    if (Items()[i] != nullptr) ::DeleteObject(Items()[i]);
}

void RPresetGridCtrl::RemoveAll() {
  DeleteBitmaps();
  InitStorage(0, 0);
}

void RPresetGridCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  const int index = static_cast<int>(drawItem->itemID);
  // An item id of -1 means there is no item to draw, as in an empty list box.
  if (index == -1) return;
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  // An unselected item uses the white of the grid's background, so drawing the frame again erases
  // the highlight without repainting the picture.
  const COLORREF frame = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255);
  HBITMAP bitmap = GetItem(index);
  const CRect picture = grid_cell::CentredPictureRect(CRect(drawItem->rcItem), grid_cell::BitmapSize(bitmap));
  if (drawItem->itemAction & ODA_DRAWENTIRE) {
    grid_cell::CopyBitmap(drawItem->hDC, bitmap, picture.TopLeft());
    if (selected) DrawSelectionFrame(drawItem->hDC, picture, frame);
  } else if (drawItem->itemAction & ODA_SELECT) {
    DrawSelectionFrame(drawItem->hDC, picture, frame);
  }
}

void RPresetGridCtrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  const CSize size = grid_cell::BitmapSize(GetItem(static_cast<int>(measureItem->itemID)));
  measureItem->itemWidth = static_cast<UINT>(size.cx);
  measureItem->itemHeight = static_cast<UINT>(size.cy);
}
