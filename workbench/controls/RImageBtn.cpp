/*
 * Draws the button face through the base class, then centres one image cell over it, with flags
 * taken from the button's state.
 */
#include "RImageBtn.h"

#include "RWindowsImageList.h"

void RImageBtn::SetImage(RWindowsImageList* imageList, int index) {
  m_pImageList = imageList;
  m_ImageIndex = index;
  if (m_hWnd) Invalidate();
}

void RImageBtn::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  ROwnerDrawBtn::DrawItem(drawItem);
  if (!m_pImageList) return;
  const CRect client(drawItem->rcItem);
  int width = 0, height = 0;
  m_pImageList->GetCellSize(width, height);
  // A 16-pixel cell in a 24-pixel client starts at (24 - 16) / 2 - 1 = 3, and at 4 while pushed or
  // checked, so the picture moves with the sunken face.
  int x = client.left + (client.Width() - width) / 2 - 1;
  int y = client.top + (client.Height() - height) / 2 - 1;
  if (drawItem->itemState & (ODS_SELECTED | ODS_CHECKED)) {
    ++x;
    ++y;
  }
  uint32_t flags = RWindowsImageList::kTransparent;
  if (drawItem->itemState & ODS_FOCUS) flags |= RWindowsImageList::kFocus;
  if (!IsWindowEnabled()) flags |= RWindowsImageList::kDisabled;
  m_pImageList->DrawCell(CDC::FromHandle(drawItem->hDC), x, y, m_ImageIndex, flags);
}
