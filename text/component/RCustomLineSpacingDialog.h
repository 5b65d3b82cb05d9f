// The line-spacing dialog: three preset spacings and a custom factor stepped by an
// up-down control, with a preview of sample text drawn at the chosen spacing.
#pragma once

#include <memory>
#include <vector>

#include "mfc/CButton.h"
#include "mfc/CDC.h"
#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CStatic.h"
#include "mfc/CString.h"
#include "mfc/Geometry.h"

// One choice of the dialog and its radio button.
struct RLineSpaceUI {
  RLineSpaceUI(UINT controlId, float value, bool custom) : m_ControlId(controlId), m_Value(value), m_fCustom(custom) {}

  CButton m_Button;
  UINT m_ControlId;
  float m_Value;
  bool m_fCustom;
};

class RCustomLineSpacingDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 15000;
  static constexpr UINT_PTR kPreviewTimerId = 1;
  static constexpr float kMinSpacing = 1.0f;
  static constexpr float kMaxSpacing = 10.0f;

  // Without a font the dialog makes a 12-point "Times New Roman" (a failure throws);
  // without a text, or with one that is only white space, it shows the sample
  // sentence of the resource library. The font is the caller's and must outlive the
  // dialog.
  RCustomLineSpacingDialog(float spacing, CFont* font, const CString* text, CWnd* parent);
  ~RCustomLineSpacingDialog() override;

  // The selected choice's factor: after DoModal answered IDOK, the factor read back
  // from the dialog's one-decimal text.
  float GetLineSpacing() const;
  // The lines the last preview drew.
  int GetPreviewLineCount() const { return m_PreviewLines; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnChangeFactor();
  DECLARE_MESSAGE_MAP()

 private:
  void SelectChoice(float value, bool custom);
  void ShowValue(float value);
  void RedrawPreview();
  // Ends the dialog with IDCANCEL: what it needs could not be made.
  BOOL Fail();

  std::vector<std::unique_ptr<RLineSpaceUI>> m_Choices;
  CStatic m_Placeholder;
  CSpinButtonCtrl m_Spin;
  float m_InitialSpacing;
  RLineSpaceUI* m_pSelected = nullptr;
  CFont* m_pFont;
  std::unique_ptr<CFont> m_pOwnFont;
  CString m_Text;
  CRect m_PreviewRect;
  UINT_PTR m_TimerId = 0;
  bool m_fChanged = false;
  int m_PreviewLines = 0;
  CDC m_MemoryDC;
  CBitmap m_Bitmap;
  CBitmap* m_pPreviousBitmap = nullptr;
};
