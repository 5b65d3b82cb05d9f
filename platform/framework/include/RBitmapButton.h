// A button drawn from bitmaps that tells its parent when it becomes the current button
// (the pointer moves onto it or it takes the focus): message kBitmapButtonCurrent with
// the button's window as first parameter. Pages follow their selection by it.
#pragma once

#include <cstdint>

#include "mfc/CBitmapButton.h"

inline constexpr UINT kBitmapButtonCurrent = 0x7E9;

class RBitmapButton : public CBitmapButton {
 public:
  RBitmapButton() = default;
  ~RBitmapButton() override;

  // Resource ids of the looks; -1 leaves a look without a bitmap (it shows the up
  // bitmap). The fifth look is not drawn. FALSE when the up bitmap does not load.
  BOOL LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled = -1, int32_t extra = -1);
  // Draw from the bitmaps (else as a plain button); draw the caption over them.
  void SetDisplayOptions(bool drawFromBitmaps, bool drawCaption);
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void BecomeCurrent();

  bool m_fDrawFromBitmaps = true;
  bool m_fDrawCaption = false;
  // The button that told its parent last: a move over the same button says nothing
  // again.
  static RBitmapButton* s_pCurrent;
};
