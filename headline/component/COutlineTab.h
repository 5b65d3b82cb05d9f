// The outline tab: the outline style, the line weight and the colours each style uses.
#pragma once

#include <array>

#include "HeadlineTab.h"
#include "YHeadlineData.h"

class COutlineTab : public CHeadlineTab {
 public:
  static constexpr UINT kTemplateId = 14001;
  static constexpr int kFirstStyle = 1000, kLastChosenStyle = 1008, kFirstEffectStyle = 1009, kLastEffectStyle = 1015,
                       kHairline = 1016, kStrokeList = 1021, kFillList = 1022, kShadowList = 1023,
                       kHighlightList = 1024;

  COutlineTab();
  explicit COutlineTab(const YHeadlineOutlineData& outline);

  void SetFromData(const YHeadlineOutlineData& outline);
  void GetToData(YHeadlineOutlineData& outline) const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnStyle(UINT id);
  afx_msg void OnColor(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowColorLists();
  void ResetEffectButtons();

  int m_Style = 1;
  int m_Weight = 0;
  // Stroke, fill, shadow and highlight, in the lists' order.
  std::array<RSolidColor, 4> m_Colors;
  std::array<CComboBox, 4> m_Lists;
};
