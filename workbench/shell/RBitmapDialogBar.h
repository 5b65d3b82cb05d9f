// RBitmapDialogBar: a dialog bar on a 256-colour bitmap background, tiled downward
// when the bitmap is less tall than the bar, stretched over it otherwise.
#pragma once

#include <cstdint>

#include "RDialogBar.h"

class RBitmapDialogBar : public RDialogBar {
 public:
  RBitmapDialogBar() = default;
  ~RBitmapDialogBar() override;

  // 0 removes the background; a bitmap that does not load leaves none.
  void SetBackgroundBitmap(uint32_t resourceId);
  uint32_t GetBackgroundBitmapId() const { return m_BackgroundId; }
  bool HasBackground() const { return m_hBackground != nullptr; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnPaint();
  afx_msg void OnPaletteChanged(CWnd* changer);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  DECLARE_MESSAGE_MAP()

 private:
  HBITMAP m_hBackground = nullptr;
  uint32_t m_BackgroundId = 0;
  uint32_t m_ForceBackground = 0;
  uint32_t m_Active = 1;
};
