// The character settings dialog: face, size, bold, italic, underline and colour of
// the selected text, with the text shown in a live preview at half the chosen size.
// It is loaded from a character settings record and stores back into one.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RBitmapStatic.h"
#include "RBitmapToggleButton.h"
#include "RFontSizeCombo.h"
#include "RSolidColor.h"
#include "RTextBlockPreview.h"
#include "mfc/CComboBox.h"
#include "mfc/CString.h"

class RCharacterSettings;
class RFontSizeInfo;

class RCharacterSettingsDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 15001;
  static constexpr UINT_PTR kSizeTimer = 1;

  explicit RCharacterSettingsDlg(CWnd* parent = nullptr);

  // Takes the dialog's values from the record and the size limits from `sizes`
  // (6 to 72 without one).
  void LoadFromSettings(const RCharacterSettings& settings, const RFontSizeInfo* sizes);
  // The sample, face, size, styles and colour into the record; the states of face,
  // size and colour 1 when known, else 2; the style state 1. The mask stays.
  void StoreToSettings(RCharacterSettings& settings) const;

  bool MayComplain() const { return m_fMayComplain != 0; }
  bool IsSizeKnown() const { return m_fSizeKnown != 0; }
  int32_t GetMinimumSize() const { return m_MinimumSize; }
  int32_t GetMaximumSize() const { return m_MaximumSize; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnFaceSelected();
  afx_msg void OnFaceEdited();
  afx_msg void OnSizeSelected();
  afx_msg void OnSizeEdited();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnStyle(UINT id);
  afx_msg void OnColour();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillSizeList();
  void UpdatePreview();
  RBitmapToggleButton& StyleButton(UINT id);
  int32_t& StyleValue(UINT id);

  uint8_t m_fMayComplain = 1;
  CString m_SampleText;
  CString m_FaceName;
  int32_t m_Size = 0;
  int32_t m_Bold = 0;
  int32_t m_Italic = 0;
  int32_t m_Underline = 0;
  RSolidColor m_Colour;
  uint8_t m_fFaceKnown = 0;
  uint8_t m_fSizeKnown = 0;
  uint8_t m_fColourKnown = 0;
  const RFontSizeInfo* m_pSizes = nullptr;
  int32_t m_MinimumSize = 6;
  int32_t m_MaximumSize = 72;
  RTextBlockPreview m_Preview;
  UINT_PTR m_Timer = 0;

  CComboBox m_FaceBox;
  RFontSizeCombo m_SizeBox;
  RBitmapToggleButton m_BoldButton;
  RBitmapToggleButton m_ItalicButton;
  RBitmapToggleButton m_UnderlineButton;
  RBitmapColorButton m_ColourButton;
  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  RBitmapStatic m_Labels[4];
};
