/*
 * Edits the effect and the shadow of a headline, with their depths, vanishing points and colours.
 * SetFromData splits each stored colour into a main and a blend colour, and GetToData joins them
 * again. Radio buttons, numbers and check boxes travel through DoDataExchange, while the colours
 * are held in m_Colors and updated by OnColor. The stage count is open to editing only for stack
 * effects, and m_fCheckStages has to match that state before an exchange runs.
 */
#include "CEffectsTab.h"

#include "HeadlineColors.h"
#include "mfc/DataExchange.h"

namespace {

// Indexes shared by m_Colors, m_Lists and kListIds, whose orders must match.
enum { kEffectColor = 0, kEffectBlendColor = 1, kShadowColor = 2, kShadowBlendColor = 3 };
constexpr int kListIds[4] = {CEffectsTab::kEffectColorList, CEffectsTab::kEffectBlendList,
                             CEffectsTab::kShadowColorList, CEffectsTab::kShadowBlendList};
// Stages given when a stack effect replaces another kind.
constexpr int kStackStages = 6;
constexpr int kGradientAngleIndex = 2;

// Without blending the second colour is left out of the result, so it cannot be recovered from the
// stored data.
RColor ColorOf(const RSolidColor& color, const RSolidColor& blend, bool blended) {
  return blended ? MakeTwoColorGradient(color, blend, kGradientAngleIndex) : RColor(color);
}

}  // namespace

BEGIN_MESSAGE_MAP(CEffectsTab, CHeadlineTab)
  ON_CONTROL_RANGE(BN_CLICKED, CEffectsTab::kNoEffect, CEffectsTab::kIlluminatedExtrusion, &CEffectsTab::OnEffect)
  ON_CONTROL_RANGE(BN_CLICKED, CEffectsTab::kNoShadow, CEffectsTab::kSoftCastShadow, &CEffectsTab::OnShadow)
  ON_BN_CLICKED(CEffectsTab::kEffectBlend, &CEffectsTab::OnEffectBlend)
  ON_BN_CLICKED(CEffectsTab::kShadowBlend, &CEffectsTab::OnShadowBlend)
  ON_CONTROL_RANGE(CBN_SELCHANGE, CEffectsTab::kEffectColorList, CEffectsTab::kShadowBlendList, &CEffectsTab::OnColor)
END_MESSAGE_MAP()

CEffectsTab::CEffectsTab() : CHeadlineTab(kTemplateId, kEffectsTab) {}

CEffectsTab::CEffectsTab(const YHeadlineEffectsData& effects) : CEffectsTab() { SetFromData(effects); }

void CEffectsTab::SetFromData(const YHeadlineEffectsData& effects) {
  m_Effect = effects.effect;
  m_Stages = effects.stageCount;
  m_VanishingX = effects.effectVanishingPoint.x;
  m_VanishingY = effects.effectVanishingPoint.y;
  m_Depth = effects.effectDepth;
  m_EffectBlend = effects.effectBlend ? 1 : 0;
  m_ShadowType = effects.shadowType;
  m_ShadowX = effects.shadowVanishingPoint.x;
  m_ShadowY = effects.shadowVanishingPoint.y;
  m_ShadowDepth = effects.shadowDepth;
  m_ShadowBlend = effects.shadowBlend ? 1 : 0;
  // Position 0 gives the main colour and position 1 the blend colour, the two ends that ColorOf
  // builds a gradient from.
  m_Colors[kEffectColor] = SolidColorAt(effects.effectColor, 0.0f);
  m_Colors[kEffectBlendColor] = SolidColorAt(effects.effectColor, 1.0f);
  m_Colors[kShadowColor] = SolidColorAt(effects.shadowColor, 0.0f);
  m_Colors[kShadowBlendColor] = SolidColorAt(effects.shadowColor, 1.0f);
}

void CEffectsTab::GetToData(YHeadlineEffectsData& effects) const {
  effects.effect = m_Effect;
  effects.stageCount = m_Stages;
  effects.effectVanishingPoint = RIntPoint(static_cast<int32_t>(m_VanishingX), static_cast<int32_t>(m_VanishingY));
  effects.effectDepth = m_Depth;
  effects.effectBlend = m_EffectBlend != 0;
  effects.shadowType = m_ShadowType;
  effects.shadowVanishingPoint = RIntPoint(static_cast<int32_t>(m_ShadowX), static_cast<int32_t>(m_ShadowY));
  effects.shadowDepth = m_ShadowDepth;
  effects.shadowBlend = m_ShadowBlend != 0;
  effects.effectColor = ColorOf(m_Colors[kEffectColor], m_Colors[kEffectBlendColor], m_EffectBlend != 0);
  effects.shadowColor = ColorOf(m_Colors[kShadowColor], m_Colors[kShadowBlendColor], m_ShadowBlend != 0);
}

void CEffectsTab::DoDataExchange(CDataExchange* dx) {
  CHeadlineTab::DoDataExchange(dx);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, kListIds[i], m_Lists[i]);
  DDX_Radio(dx, kNoEffect, m_Effect);
  DDX_Text(dx, kStages, m_Stages);
  // Other effects hide this field, so its number is not held to the range then.
  if (m_fCheckStages) DDV_MinMaxInt(dx, m_Stages, 1, 100);
  DDX_Text(dx, kDepth, m_Depth);
  DDV_MinMaxFloat(dx, m_Depth, 0.0f, 1.0f);
  DDX_Text(dx, kVanishingX, m_VanishingX);
  DDV_MinMaxLong(dx, m_VanishingX, -kVanishingLimit - 1, kVanishingLimit);
  DDX_Text(dx, kVanishingY, m_VanishingY);
  DDV_MinMaxLong(dx, m_VanishingY, -kVanishingLimit - 1, kVanishingLimit);
  DDX_Check(dx, kEffectBlend, m_EffectBlend);
  DDX_Radio(dx, kNoShadow, m_ShadowType);
  DDX_Text(dx, kShadowDepth, m_ShadowDepth);
  DDV_MinMaxFloat(dx, m_ShadowDepth, 0.0f, 1.0f);
  DDX_Text(dx, kShadowX, m_ShadowX);
  DDV_MinMaxLong(dx, m_ShadowX, -kVanishingLimit - 1, kVanishingLimit);
  DDX_Text(dx, kShadowY, m_ShadowY);
  DDV_MinMaxLong(dx, m_ShadowY, -kVanishingLimit - 1, kVanishingLimit);
  DDX_Check(dx, kShadowBlend, m_ShadowBlend);
}

BOOL CEffectsTab::OnInitDialog() {
  // DoDataExchange reads this flag, so it is set before the base class starts up the dialog.
  m_fCheckStages = IsStack(m_Effect);
  CHeadlineTab::OnInitDialog();
  m_Lists[kEffectBlendColor].ShowWindow(m_EffectBlend != 0 ? SW_SHOW : SW_HIDE);
  m_Lists[kShadowBlendColor].ShowWindow(m_ShadowBlend != 0 ? SW_SHOW : SW_HIDE);
  for (int i = 0; i < 4; ++i) m_Lists[i].SetCurSel(ColorListIndex(m_Colors[i]));
  ShowStages(IsStack(m_Effect));
  return TRUE;
}

void CEffectsTab::ShowStages(bool show) {
  m_fCheckStages = show;
  ShowControl(*this, kStages, show);
}

void CEffectsTab::OnEffect(UINT id) {
  const int chosen = static_cast<int>(id) - kNoEffect;
  if (IsStack(chosen)) {
    // Taken before UpdateData, which reads the radio group and replaces m_Effect with the new
    // choice.
    const bool wasStack = IsStack(m_Effect);
    UpdateData(TRUE);
    m_Effect = chosen;
    if (!wasStack) {
      // Going from one stack effect to another keeps the user's count; coming from any other
      // effect starts at 6.
      m_Stages = kStackStages;
      UpdateData(FALSE);
    }
    ShowStages(true);
  } else {
    // Switched off before the exchange, so that an out-of-range count such as 500 cannot hold up
    // leaving a stack effect.
    m_fCheckStages = false;
    UpdateData(TRUE);
    m_Effect = chosen;
    m_Stages = 1;
    ShowStages(false);
    UpdateData(FALSE);
  }
  SetModified(TRUE);
}

// Nothing is copied here; m_ShadowType gets the choice at the next saving exchange.
void CEffectsTab::OnShadow(UINT) { SetModified(TRUE); }

void CEffectsTab::OnEffectBlend() {
  m_EffectBlend = m_EffectBlend != 0 ? 0 : 1;
  CheckDlgButton(kEffectBlend, m_EffectBlend);
  // Hiding the list leaves its colour in m_Colors, so it is back when blending is turned on again.
  m_Lists[kEffectBlendColor].ShowWindow(m_EffectBlend != 0 ? SW_SHOW : SW_HIDE);
  SetModified(TRUE);
}

void CEffectsTab::OnShadowBlend() {
  m_ShadowBlend = m_ShadowBlend != 0 ? 0 : 1;
  CheckDlgButton(kShadowBlend, m_ShadowBlend);
  m_Lists[kShadowBlendColor].ShowWindow(m_ShadowBlend != 0 ? SW_SHOW : SW_HIDE);
  SetModified(TRUE);
}

void CEffectsTab::OnColor(UINT id) {
  // The ids are looked up, not computed, so the colour index does not depend on consecutive ids.
  for (int i = 0; i < 4; ++i)
    if (kListIds[i] == static_cast<int>(id)) m_Colors[i] = ColorOfListSelection(m_Lists[i]);
  SetModified(TRUE);
}
