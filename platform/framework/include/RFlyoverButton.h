// A bar button lit while the pointer is over it: on entering it tells its parent bar
// with kFlyoverButtonMessage (wParam the button, lParam 1); the bar, which watches
// the pointer with its fly-by timer, turns the light off again (SetHighlight).
#pragma once

#include "RBitmapButton.h"

inline constexpr UINT kFlyoverButtonMessage = 0x7EA;

class RFlyoverButton : public RBitmapButton {
 public:
  RFlyoverButton() = default;

  // Up, down, focused, disabled and lit looks; -1 for none (the up look shows).
  BOOL LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled, int32_t highlight);
  void SetHighlight(bool on);
  bool IsHighlighted() const { return m_fHighlighted; }
  // Shows the button as held down (a mode that stays on) or not.
  void SetButtonStatus(bool down);
  bool GetButtonStatus() const { return m_fDown; }
  // Lets go: not held, not lit.
  void ReleaseButton();
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_bitmapHighlight;
  bool m_fHighlighted = false;
  bool m_fDown = false;
};
