// RImageGridCtrl: a grid of choices showing the cells of an image list, eleven
// columns wide, each cell centred and framed.
#pragma once

#include "RBitmapImageList.h"
#include "RGridCtrlBase.h"

class RImageGridCtrl : public RGridCtrlBase {
 public:
  RImageGridCtrl();

  // Not owned. A negative count shows every cell of the list. Scrolls to the top.
  void SetImageList(RBitmapImageList* imageList, int count = -1);
  RBitmapImageList* GetImageList() const { return m_pImageList; }
  RBitmapImageList& GetOwnImageList() { return m_ImageList; }

  virtual void DrawCell(int index, const CRect& cell, UINT itemState, CDC* dc);
  virtual CSize GetImageCellSize() const;
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  RBitmapImageList* m_pImageList = nullptr;
  RBitmapImageList m_ImageList;
};
