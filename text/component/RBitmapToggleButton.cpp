/*
 * Adds ODS_SELECTED to a copy of the draw request while checked, so the base class paints the
 * button pressed.
 */
#include "RBitmapToggleButton.h"

void RBitmapToggleButton::SetCheck(bool checked) {
  if (m_fChecked == checked) return;
  m_fChecked = checked;
  if (GetSafeHwnd()) Invalidate();
}

void RBitmapToggleButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  DRAWITEMSTRUCT item = *drawItem;
  if (m_fChecked) item.itemState |= ODS_SELECTED;
  RBitmapButton::DrawItem(&item);
}
