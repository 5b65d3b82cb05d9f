// RComponentDialogBar: the component bar (template 11421) along the left edge: art,
// headline and text buttons, and the page, border and image picture menus.
#pragma once

#include "RBitmapDialogBar.h"
#include "RBitmapTextMenu.h"
#include "RFlyoverButton.h"

class RComponentDialogBar : public RBitmapDialogBar {
 public:
  static constexpr UINT kTemplateId = 11421;
  static constexpr UINT kBarStyle = 5168;
  static constexpr int kButtonCount = 6;

  RComponentDialogBar() = default;

  using CDialogBar::Create;
  BOOL Create(CWnd* frame);
  RFlyoverButton* FindButton(UINT id);
  // Text menu 0, 1 or 2 (page, border, image), built from its resource on first use.
  RBitmapTextMenu& GetTextMenu(int index);
  void BuildTextMenu(int index);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  virtual bool IsEditing() const;

  afx_msg void OnInsertButton(UINT id);
  afx_msg void OnMenuButton(UINT id);
  afx_msg void OnUpdateEditingButton(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowTextMenu(int index, UINT buttonId);

  CFrameWnd* m_pFrame = nullptr;
  // The bar's pictures are 32 x 32.
  RBitmapTextMenu m_TextMenus[3]{{32, 32}, {32, 32}, {32, 32}};
  RFlyoverButton m_Buttons[kButtonCount];
};
