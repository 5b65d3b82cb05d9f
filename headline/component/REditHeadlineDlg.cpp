/*
 * Runs the sheet modally and moves data between its tabs and the headline being edited. CollectTab
 * copies one tab's block into a record; RunModal and ApplyAll loop it over the five tabs, while
 * ApplyTab uses it for the tab being left. Leaving a tab writes to the live headline, Apply writes
 * to the preview alone, and OK fills m_Result. Cancelling takes back nothing that ApplyTab wrote,
 * so the caller has to restore the headline.
 */
#include "REditHeadlineDlg.h"

#include "RHeadlinePersistantObject.h"

REditHeadlineDlg::REditHeadlineDlg(const YHeadlineData& data, RHeadlinePersistantObject& headline)
    : m_AttribTab(data.face),
      m_Sheet(data.text),
      m_ShapeTab(data.shape),
      m_OutlineTab(data.outline),
      m_EffectsTab(data.effects),
      m_BehindTab(data.behind),
      m_Headline(headline),
      m_Original(data),
      m_Result(data) {
  m_AttribTab.SetOwner(this);
  m_Sheet.SetOwner(this);
  m_ShapeTab.SetOwner(this);
  m_OutlineTab.SetOwner(this);
  m_EffectsTab.SetOwner(this);
  m_BehindTab.SetOwner(this);
}

bool REditHeadlineDlg::RunModal() {
  m_Sheet.AddPage(&m_AttribTab);
  m_Sheet.AddPage(&m_ShapeTab);
  m_Sheet.AddPage(&m_OutlineTab);
  m_Sheet.AddPage(&m_EffectsTab);
  m_Sheet.AddPage(&m_BehindTab);
  if (m_Sheet.DoModal() != IDOK) return false;
  for (int tab = 0; tab <= CHeadlineTab::kBehindEffectsTab; ++tab) CollectTab(tab, m_Result);
  m_Result.text = m_Sheet.GetText();
  return true;
}

void REditHeadlineDlg::CollectTab(int number, YHeadlineData& data) const {
  switch (number) {
    case CHeadlineTab::kAttributesTab: m_AttribTab.GetToData(data.face); break;
    case CHeadlineTab::kShapeTab: m_ShapeTab.GetToData(data.shape); break;
    case CHeadlineTab::kOutlineTab: m_OutlineTab.GetToData(data.outline); break;
    case CHeadlineTab::kEffectsTab: m_EffectsTab.GetToData(data.effects); break;
    case CHeadlineTab::kBehindEffectsTab: m_BehindTab.GetToData(data.behind); break;
    default: break;
  }
}

void REditHeadlineDlg::ApplyAll() {
  // Starting from m_Original gives fields that no tab fills a defined value.
  YHeadlineData preview = m_Original;
  for (int tab = 0; tab <= CHeadlineTab::kBehindEffectsTab; ++tab) CollectTab(tab, preview);
  preview.text = m_Sheet.GetText();
  m_Sheet.ShowPreview(preview);
}

void REditHeadlineDlg::ApplyTab(int number) {
  m_Headline.SetText(m_Sheet.GetText(), true);
  // Just the left tab's block is filled and passed on; the rest of this record is not sent to the
  // headline.
  YHeadlineData data = m_Original;
  CollectTab(number, data);
  switch (number) {
    case CHeadlineTab::kAttributesTab: m_Headline.SetFaceData(data.face, true); break;
    case CHeadlineTab::kShapeTab: m_Headline.SetShapeData(data.shape, true); break;
    case CHeadlineTab::kOutlineTab: m_Headline.SetOutlineData(data.outline, true); break;
    case CHeadlineTab::kEffectsTab: m_Headline.SetEffectsData(data.effects, true); break;
    case CHeadlineTab::kBehindEffectsTab: m_Headline.SetBehindData(data.behind, true); break;
    default: break;
  }
  // Read back after the setter, since the headline may have adjusted the values; all five tabs are
  // reloaded, so an effect on another block shows up too.
  YHeadlineData adjusted;
  m_Headline.GetFaceData(adjusted.face);
  m_Headline.GetShapeData(adjusted.shape);
  m_Headline.GetOutlineData(adjusted.outline);
  m_Headline.GetEffectsData(adjusted.effects);
  m_Headline.GetBehindData(adjusted.behind);
  m_AttribTab.SetFromData(adjusted.face);
  m_ShapeTab.SetFromData(adjusted.shape);
  m_OutlineTab.SetFromData(adjusted.outline);
  m_EffectsTab.SetFromData(adjusted.effects);
  m_BehindTab.SetFromData(adjusted.behind);
}

void REditHeadlineDlg::MarkAttributesModified() {
  // A property page may have no window until it is first shown, and SetModified needs one.
  if (m_AttribTab.GetSafeHwnd() != nullptr) m_AttribTab.SetModified(TRUE);
}
