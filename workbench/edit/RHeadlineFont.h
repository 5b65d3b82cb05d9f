// The headline dialog's font panel: a child dialog where the user picks the headline's
// face, bold and italic and its justification. It shows a headline interface's values,
// writes them back on request and tells its parent of each change the user makes.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapStatic.h"
#include "RFontComboBox.h"
#include "RImageBtn.h"
#include "RWindowsImageList.h"
#include "mfc/CGdiObject.h"

class RHeadlineInterface;

class RHeadlineFont : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 14107;
  // Sent to the parent after a change: wParam kTemplateId, lParam 0.
  static constexpr UINT kFontChangedMessage = WM_USER + 100;
  static constexpr UINT kButtonImages = 14111;
  static constexpr int kButtonImageWidth = 23;
  static constexpr COLORREF kButtonImageKey = 0xC0C0C0;
  static constexpr UINT kLabel = 1009, kFontCombo = 1002, kBold = 1003, kItalic = 1004, kLeft = 1005,
                        kCentre = 1006, kRight = 1007, kJustified = 1008;

  explicit RHeadlineFont(CWnd* parent = nullptr);
  ~RHeadlineFont() override;

  // Makes the panel as a modeless child of `parent`; 0 when it cannot (among the
  // reasons, a missing button picture).
  BOOL CreateChild(CWnd* parent);
  // Reads face, style, justification, shape type and orientation and shows them.
  void ShowHeadlineFont(RHeadlineInterface& headline);
  // Writes face, bold and italic (keeping the other style bits as read) and, once one
  // is chosen, the justification.
  void ApplyHeadlineFont(RHeadlineInterface& headline);

  // Whether the justification buttons are enabled for a headline: centre for any
  // horizontal one, the others only when its shape type is not 1 either.
  static bool IsCentreEnabled(int32_t orientation);
  static bool IsSideEnabled(int32_t orientation, int32_t shapeType);

  const CString& GetFontName() const { return m_FontName; }
  int GetJustification() const { return m_Justification; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg void OnFontSelected();
  afx_msg void OnStyleClicked();
  afx_msg void OnJustificationClicked(UINT id);
  afx_msg void OnFontChange();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyEnableRule();
  void NotifyParent();

  RBitmapStatic m_Label;
  CFont m_LabelFont;
  RFontComboBox m_FontCombo{false};
  RImageBtn m_Buttons[6];
  RWindowsImageList m_Images;
  CString m_FontName;
  int m_Bold = 0;
  int m_Italic = 0;
  int m_Justification = -1;
  int32_t m_Style = 0;
  int32_t m_Orientation = 0;
  int32_t m_ShapeType = 0;
  bool m_fInitFailed = false;
};
