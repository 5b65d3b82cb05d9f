// RMainDialogBar: the main bar (template 11420) along the top of the main frame: the
// file and edit buttons, colour and tint, the font and size combos, text style and
// alignment, each enabled by what the component being edited offers.
#pragma once

#include "RBitmapDialogBar.h"
#include "RFlyoverButton.h"
#include "RFontComboBox.h"
#include "RSizeComboBox.h"

class RMainDialogBar : public RBitmapDialogBar {
 public:
  static constexpr UINT kTemplateId = 11420;
  static constexpr UINT kBarStyle = 10288;
  static constexpr int kButtonCount = 18;

  RMainDialogBar();

  using CDialogBar::Create;
  BOOL Create(CWnd* frame);
  void OnFontChange();
  void ReleaseAllButtons();
  void OnProjectActivated() override;
  void OnProjectDeactivated() override;

  RFlyoverButton& GetButton(int index) { return m_Buttons[index]; }
  RFlyoverButton* FindButton(UINT id);
  RFontComboBox& GetFontCombo() { return m_FontCombo; }
  RSizeComboBox& GetSizeCombo() { return m_SizeCombo; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The view whose edited component decides; a seam for tests.
  virtual RView* FindActiveView();
  // Whether the application-wide editing flag is set.
  virtual bool IsEditing() const;

  afx_msg void OnStyleOrAlignment(UINT id);
  afx_msg void OnColor();
  afx_msg void OnTint();
  afx_msg void OnUpdateCharacterControl(CCmdUI* cmdUI);
  afx_msg void OnUpdateAlignmentButton(CCmdUI* cmdUI);
  afx_msg void OnUpdateBalloon(CCmdUI* cmdUI);
  afx_msg void OnUpdateColor(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateCharacterControl(CCmdUI* cmdUI);
  void UpdateAlignmentButton(CCmdUI* cmdUI);
  void ReleaseAndClear(UINT id);

  CFrameWnd* m_pFrame = nullptr;
  RFlyoverButton m_Buttons[kButtonCount];
  RFontComboBox m_FontCombo{true};
  RSizeComboBox m_SizeCombo;
};
