// ROwnerDrawBtn: a button that keeps its own check, pushed and focus state and draws
// itself through its parent's WM_DRAWITEM, so that a self-drawn button can act as a
// push button, a check box or one of a group of radio buttons (by its button style).
#pragma once

#include <cstdint>

#include "mfc/CButton.h"

class ROwnerDrawBtn : public CButton {
 public:
  enum StateBits : uint32_t { kChecked = 0x1, kPushed = 0x4, kFocus = 0x8 };

  ROwnerDrawBtn() = default;
  ~ROwnerDrawBtn() override;

  // The face (the base look); derived buttons draw their picture over it.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

  uint32_t GetOwnState() const { return m_State; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool IsRadioButton();
  // Draws the face on `rect` for the ODS_ state `state`.
  static void DrawFace(CDC* dc, const CRect& rect, UINT state);

 private:
  void SetOwnCheck(WPARAM value);
  void UncheckOtherRadioInGroup();
  void Release(bool giveCommand);
  void Redraw(UINT action, HDC paintDC = nullptr);

  uint32_t m_State = 0;
  HBITMAP m_hBitmap = nullptr;
};
