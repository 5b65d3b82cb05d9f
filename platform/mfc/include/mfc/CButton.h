// The button control as a window object. An owner-drawn button (BS_OWNERDRAW)
// draws through the virtual DrawItem, reached by its parent's WM_DRAWITEM.
#pragma once

#include "mfc/CWnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;

  using CWnd::Create;
  BOOL Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // BST_ bits: the check, BST_PUSHED while highlighted, BST_FOCUS.
  UINT GetState() const;
  // Shows the button pressed (highlighted) or not.
  void SetState(BOOL highlight);
  int GetCheck() const;
  void SetCheck(int check);
  // The BS_ style bits of the low word.
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  // The previous image; the button does not own its image.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

  // Owner-drawn buttons; the base form draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
