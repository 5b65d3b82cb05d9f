// A bitmap button that stays down while it is checked (bold, italic, underline).
#pragma once

#include "RBitmapButton.h"

class RBitmapToggleButton : public RBitmapButton {
 public:
  void SetCheck(bool checked);
  bool GetCheck() const { return m_fChecked; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  bool m_fChecked = false;
};
