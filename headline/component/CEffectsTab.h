// The effects tab: the stack or extrusion effect with its stages, depth, vanishing
// point and colours, and the drop shadow with its own.
#pragma once

#include <array>

#include "HeadlineTab.h"
#include "YHeadlineData.h"

class CEffectsTab : public CHeadlineTab {
 public:
  static constexpr UINT kTemplateId = 14002;
  static constexpr int kNoEffect = 1000, kSimpleStack = 1001, kPseudoPerspectiveStack = 1003,
                       kIlluminatedExtrusion = 1006, kStages = 1007, kDepth = 1008, kVanishingX = 1009,
                       kVanishingY = 1010, kEffectColorList = 1011, kEffectBlend = 1012, kEffectBlendList = 1013,
                       kNoShadow = 1014, kSoftCastShadow = 1018, kShadowDepth = 1019, kShadowX = 1020,
                       kShadowY = 1021, kShadowColorList = 1022, kShadowBlend = 1023, kShadowBlendList = 1024;
  // Vanishing points are stored in 16 bits.
  static constexpr long kVanishingLimit = 32767;

  CEffectsTab();
  explicit CEffectsTab(const YHeadlineEffectsData& effects);

  void SetFromData(const YHeadlineEffectsData& effects);
  void GetToData(YHeadlineEffectsData& effects) const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnEffect(UINT id);
  afx_msg void OnShadow(UINT id);
  afx_msg void OnEffectBlend();
  afx_msg void OnShadowBlend();
  afx_msg void OnColor(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  static bool IsStack(int effect) { return effect >= 1 && effect <= 3; }
  void ShowStages(bool show);

  int m_Effect = 0;
  int m_Stages = 1;
  bool m_fCheckStages = false;
  float m_Depth = 0.0f;
  long m_VanishingX = 0, m_VanishingY = 0;
  int m_EffectBlend = 0;
  int m_ShadowType = 0;
  float m_ShadowDepth = 0.0f;
  long m_ShadowX = 0, m_ShadowY = 0;
  int m_ShadowBlend = 0;
  // Effect colour, its blend colour, shadow colour, its blend colour: lists 1011,
  // 1013, 1022, 1024.
  std::array<RSolidColor, 4> m_Colors;
  std::array<CComboBox, 4> m_Lists;
};
