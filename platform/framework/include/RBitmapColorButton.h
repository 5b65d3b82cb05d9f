// Bitmap buttons for colours and choices: a button that shows a colour swatch inside
// its bitmap, a skinned radio button, and a colour button that opens the colour
// dialog when clicked.
#pragma once

#include "RBitmapButton.h"
#include "RColor.h"

class RBitmapColorButton : public RBitmapButton {
 public:
  RBitmapColorButton() = default;

  // Up, down, focused and disabled looks; -1 for none.
  BOOL LoadBitmaps(int32_t up, int32_t down, int32_t focus, int32_t disabled);
  // A transparent colour shows no swatch.
  void SetColor(const RColor& color);
  const RColor& GetColor() const { return m_Color; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 private:
  RColor m_Color;
};

// Checked: shown pressed. A click checks it and unchecks the other radio buttons of its
// group.
class RBitmapRadioButton : public RBitmapButton {
 public:
  RBitmapRadioButton() = default;

  void SetCheck(bool checked);
  bool GetCheck() const { return m_fChecked; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_fChecked = false;
};

// A click opens the colour dialog (flags as RWinColorDlg takes them) on the present
// colour; a chosen colour becomes the button's and the parent is told (BN_CLICKED).
class RWinColorBtn : public RBitmapColorButton {
 public:
  explicit RWinColorBtn(uint32_t dialogFlags = 1) : m_DialogFlags(dialogFlags) {}

 protected:
  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()

 private:
  uint32_t m_DialogFlags;
};
