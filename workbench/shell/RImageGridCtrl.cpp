/*
 * Draws one cell of a borrowed image list for each list box item, in a grid of eleven columns.
 * SetImageList fills the control with empty strings, so an item carries no data: its index alone
 * picks the image when DrawItem passes it to DrawCell.
 */
#include "RImageGridCtrl.h"

#include "RDcDrawingSurface.h"
#include "mfc/CDC.h"

RImageGridCtrl::RImageGridCtrl() { SetNumCols(11); }

void RImageGridCtrl::SetImageList(RBitmapImageList* imageList, int count) {
  m_pImageList = imageList;
  // Before the window exists only the pointer is kept; the items need another call once there is
  // one.
  if (!m_hWnd) return;
  const int items = count >= 0 ? count : (imageList ? imageList->GetCellCount() : 0);
  ResetContent();
  InitStorage(items, 0);
  for (int i = 0; i < items; ++i) AddString("");
  SetTopIndex(0);
  Invalidate();
}

CSize RImageGridCtrl::GetImageCellSize() const {
  int32_t width = 0, height = 0;
  if (m_pImageList) m_pImageList->GetCellSize(width, height);
  return CSize(width, height);
}

void RImageGridCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  // Windows sends -1 when an empty list box takes the focus.
  if (drawItem->itemID == static_cast<UINT>(-1)) return;
  DrawCell(static_cast<int>(drawItem->itemID), CRect(drawItem->rcItem), drawItem->itemState,
           CDC::FromHandle(drawItem->hDC));
}

void RImageGridCtrl::DrawCell(int index, const CRect& cell, UINT itemState, CDC* dc) {
  dc->FillSolidRect(&cell, GetGridBackgroundColor());
  if (!m_pImageList) return;
  const CSize size = GetImageCellSize();
  // A cell 40 wide with an image 32 wide leaves 4 on the left; a larger image gets a negative
  // offset and overhangs evenly.
  const CPoint origin(cell.left + (cell.Width() - size.cx) / 2, cell.top + (cell.Height() - size.cy) / 2);
  RDcDrawingSurface surface;
  if (!surface.Initialize(*dc)) return;
  m_pImageList->DrawCell(surface, index, RRect<int32_t>(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy),
                         RBitmapImageList::kThroughMask);
  surface.DetachDCs();
  dc->Draw3dRect(&cell, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
  if (itemState & ODS_FOCUS) {
    CRect focus(cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1);
    dc->DrawFocusRect(&focus);
  }
}
