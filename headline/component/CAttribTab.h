// The attributes tab: font, orientation, style, justification, compensation, kerning,
// leading and the line scales of the face block.
#pragma once

#include <array>

#include "HeadlineTab.h"
#include "RPushlikeButtons.h"
#include "YHeadlineData.h"
#include "mfc/CString.h"

class CAttribTab : public CHeadlineTab {
 public:
  static constexpr UINT kTemplateId = 14003;
  // Some ids are used as ranges: the justification ids run from 1020 to 1023 in value order, and
  // the compensation range goes from kCompressed up to kNormal, so they cannot be renumbered
  // freely.
  static constexpr int kFont = 1000, kOrientation = 1001, kNormal = 1005, kCompressed = 1003, kExpanded = 1004,
                       kEditDegree = 1006, kKerning = 1007, kLeading = 1008, kScale1 = 1011, kScale2 = 1012,
                       kScale3 = 1013, kJustifyLeft = 1020, kJustifyFull = 1023, kBold = 1024, kItalic = 1025,
                       kUnderline = 1026;

  CAttribTab();
  explicit CAttribTab(const YHeadlineFaceData& face);

  void SetFromData(const YHeadlineFaceData& face);
  void GetToData(YHeadlineFaceData& face) const;
  // Forwarded by the dialog; nothing to do.
  void OnTabCommand(int, int) {}
  float GetDegreePercent() const { return m_DegreePercent; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBold();
  afx_msg void OnItalic();
  afx_msg void OnUnderline();
  afx_msg void OnJustify(UINT id);
  afx_msg void OnCompensation(UINT id);
  afx_msg void OnEditDegree();
  afx_msg void OnKerning();
  afx_msg void OnLeading();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowButtonStates();

  CString m_FontName;
  // List row: 0 for stored orientations below 4, 1 for the rest.
  int m_OrientationIndex = 0;
  // The value the tab opened with, kept because two rows cannot tell 1, 2 and 3 apart.
  int32_t m_StoredOrientation = 0;
  bool m_Bold = false, m_Italic = false, m_Underline = false;
  int m_Justification = 1;
  // 0 normal, 1 compressed, 2 expanded.
  int m_Compensation = 0;
  // In percent; GetToData stores 75 as 0.75.
  float m_DegreePercent = 100.0f;
  int m_Kerning = 0, m_Leading = 0;
  BYTE m_Scales[3] = {1, 1, 1};

  CComboBox m_Fonts;
  RPushlikeCheckBox m_BoldButton, m_ItalicButton, m_UnderlineButton;
  // Shared by the four buttons, which ties them into one group. Declared ahead of them, so it is
  // already null when they are built with its address.
  RPushlikeRadioButton* m_pCurrentJustification = nullptr;
  std::array<RPushlikeRadioButton, 4> m_JustifyButtons{
      RPushlikeRadioButton(&m_pCurrentJustification), RPushlikeRadioButton(&m_pCurrentJustification),
      RPushlikeRadioButton(&m_pCurrentJustification), RPushlikeRadioButton(&m_pCurrentJustification)};
};
