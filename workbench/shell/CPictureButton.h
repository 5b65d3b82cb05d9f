// CPictureButton: a bitmap button made on its parent with its four looks, reloaded
// when the system colours change; CPictureTextButton adds a caption right of it.
#pragma once

#include <cstdint>

#include "mfc/CBitmapButton.h"

class CPictureButton : public CBitmapButton {
 public:
  CPictureButton(uint32_t up, uint32_t down, uint32_t focus, uint32_t disabled, UINT controlId);
  CPictureButton(uint32_t all, UINT controlId);

  // False when the button cannot be made or a bitmap does not load.
  virtual bool Create(CWnd* parent);
  UINT GetControlId() const { return m_ControlId; }

 protected:
  bool LoadPictures();
  afx_msg void OnSysColorChange();
  DECLARE_MESSAGE_MAP()

  uint32_t m_Ids[4];
  UINT m_ControlId;
};

class CPictureTextButton : public CPictureButton {
 public:
  CPictureTextButton(uint32_t bitmapId, UINT controlId) : CPictureButton(bitmapId, controlId) {}

  // Resizes the button to the bitmap and the caption side by side.
  void SetText(const CString& text);
  const CString& GetText() const { return m_Caption; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  CString m_Caption;
};
