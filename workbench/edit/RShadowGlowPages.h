// The two pages of the shadow and glow dialog: the ready-made effects in a grid of
// thumbnails, and the sliders and colour of a custom effect. They tell the dialog what
// the user did with private messages and leave the settings to it.
#pragma once

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RPresetGridCtrl.h"
#include "StringIds.h"
#include "mfc/CScrollBar.h"
#include "mfc/CSliderCtrl.h"

class RShadowGlowDlg;

namespace shadow_glow {

// To the dialog: a preset chosen (index), a preset double-clicked, a slider that ended
// its move or a chosen colour (control id, value).
inline constexpr UINT kPresetChosenMessage = 1134;
inline constexpr UINT kPresetDoubleClickMessage = 1135;
inline constexpr UINT kValueChangedMessage = 1144;

}  // namespace shadow_glow

class RShadowGlowPresetTab : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 1613;
  static constexpr UINT kGrid = 1001, kInstruction = 1178;
  static constexpr UINT kGlowInstructionString = kStrGlowPresetInstruction;

  RShadowGlowPresetTab(RShadowGlowDlg& owner, bool shadowMode);

  RPresetGridCtrl& GetGrid() { return m_Grid; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnGridSelectionChange();
  afx_msg void OnGridDoubleClick();
  DECLARE_MESSAGE_MAP()

 private:
  RShadowGlowDlg& m_Owner;
  bool m_fShadowMode;
  RPresetGridCtrl m_Grid;
};

class RShadowGlowCustomTab : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 1612;
  static constexpr UINT kOpacitySlider = 1004, kSecondSlider = 1006, kColorButton = 1007, kOpacityLabel = 1003,
                        kSecondLabel = 1005, kColorLabel = 1200, kTitle = 1201, kInstruction = 1177;
  static constexpr UINT kPictureButtons[4] = {1183, 1184, 1179, 1180};
  static constexpr UINT kThicknessString = kStrThickness, kGlowTitleString = kStrGlowTitle, kGlowInstructionString = kStrGlowCustomInstruction;

  RShadowGlowCustomTab(RShadowGlowDlg& owner, bool shadowMode);

  // Sliders at the percents (opacity, softness or thickness), the button at the colour.
  void SetControls(int opacity, int second, const RSolidColor& color);
  CSliderCtrl& GetOpacitySlider() { return m_Opacity; }
  CSliderCtrl& GetSecondSlider() { return m_Second; }
  RWinColorBtn& GetColorButton() { return m_Color; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnColorChosen();
  DECLARE_MESSAGE_MAP()

 private:
  RShadowGlowDlg& m_Owner;
  bool m_fShadowMode;
  CSliderCtrl m_Opacity;
  CSliderCtrl m_Second;
  RWinColorBtn m_Color{0};
  RBitmapButton m_PictureButtons[4];
};
