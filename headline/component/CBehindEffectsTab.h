// The behind-effects tab: the frame drawn behind the headline and its colours.
#pragma once

#include <array>

#include "HeadlineTab.h"
#include "YHeadlineData.h"

class CBehindEffectsTab : public CHeadlineTab {
 public:
  static constexpr UINT kTemplateId = 14004;
  static constexpr int kNoFrame = 1000, kDeboss = 1003, kFillList = 1022, kShadowList = 1023, kHighlightList = 1024;

  CBehindEffectsTab();
  explicit CBehindEffectsTab(const YHeadlineBehindData& behind);

  void SetFromData(const YHeadlineBehindData& behind);
  void GetToData(YHeadlineBehindData& behind) const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnEffect(UINT id);
  afx_msg void OnColor(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowColorLists();

  int m_Effect = 0;
  // Behind, shadow and highlight colours: lists 1022, 1023, 1024.
  std::array<RSolidColor, 3> m_Colors;
  std::array<CComboBox, 3> m_Lists;
};
