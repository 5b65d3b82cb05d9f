/*
 * Edits the behind effect and its three colours: SetFromData fills the members, the handlers
 * change them as the user chooses, and GetToData writes them back as plain colours. m_Effect
 * decides whether the colour lists are visible, so ShowColorLists runs at the start and after each
 * choice of effect.
 */
#include "CBehindEffectsTab.h"

#include "HeadlineColors.h"
#include "mfc/DataExchange.h"

BEGIN_MESSAGE_MAP(CBehindEffectsTab, CHeadlineTab)
  ON_CONTROL_RANGE(BN_CLICKED, CBehindEffectsTab::kNoFrame, CBehindEffectsTab::kDeboss, &CBehindEffectsTab::OnEffect)
  ON_CONTROL_RANGE(CBN_SELCHANGE, CBehindEffectsTab::kFillList, CBehindEffectsTab::kHighlightList,
                   &CBehindEffectsTab::OnColor)
END_MESSAGE_MAP()

CBehindEffectsTab::CBehindEffectsTab() : CHeadlineTab(kTemplateId, kBehindEffectsTab, false) {}

CBehindEffectsTab::CBehindEffectsTab(const YHeadlineBehindData& behind) : CBehindEffectsTab() { SetFromData(behind); }

void CBehindEffectsTab::SetFromData(const YHeadlineBehindData& behind) {
  m_Effect = behind.behindEffect;
  // The list works with solid colours: a transparent one becomes black here, and any other gives
  // its colour at position 0.
  m_Colors[0] = behind.behindColor.IsTransparent() ? RSolidColor(kBlack) : SolidColorAt(behind.behindColor, 0.0f);
  m_Colors[1] = behind.behindShadowColor;
  m_Colors[2] = behind.behindHighlightColor;
}

void CBehindEffectsTab::GetToData(YHeadlineBehindData& behind) const {
  behind.behindEffect = m_Effect;
  behind.behindColor = RColor(m_Colors[0]);
  behind.behindShadowColor = m_Colors[1];
  behind.behindHighlightColor = m_Colors[2];
}

void CBehindEffectsTab::DoDataExchange(CDataExchange* dx) {
  CHeadlineTab::DoDataExchange(dx);
  // The three list ids are consecutive and in the order of m_Colors.
  for (int i = 0; i < 3; ++i) DDX_Control(dx, kFillList + i, m_Lists[i]);
  DDX_Radio(dx, kNoFrame, m_Effect);
}

BOOL CBehindEffectsTab::OnInitDialog() {
  CHeadlineTab::OnInitDialog();
  for (int i = 0; i < 3; ++i) m_Lists[i].SetCurSel(ColorListIndex(m_Colors[i]));
  ShowColorLists();
  return TRUE;
}

void CBehindEffectsTab::ShowColorLists() {
  // Colours can be chosen for effects 2 and 3 only.
  const bool shown = m_Effect == 2 || m_Effect == 3;
  for (CComboBox& list : m_Lists) list.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CBehindEffectsTab::OnEffect(UINT id) {
  // The buttons count from kNoFrame, so kDeboss gives 1003 - 1000 = 3.
  m_Effect = static_cast<int>(id) - kNoFrame;
  ShowColorLists();
  SetModified(TRUE);
}

void CBehindEffectsTab::OnColor(UINT id) {
  const int list = static_cast<int>(id) - kFillList;
  // For kShadowList the index is 1023 - 1022 = 1.
  m_Colors[list] = ColorOfListSelection(m_Lists[list]);
  SetModified(TRUE);
}
