// RImageBtn: a self-drawn button showing one cell of an image list over its face.
#pragma once

#include "ROwnerDrawBtn.h"

class RWindowsImageList;

class RImageBtn : public ROwnerDrawBtn {
 public:
  RImageBtn() = default;

  // The list is not owned and must outlive the button's drawing.
  void SetImage(RWindowsImageList* imageList, int index);
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  RWindowsImageList* m_pImageList = nullptr;
  int m_ImageIndex = 0;
};
