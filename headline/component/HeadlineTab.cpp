/*
 * Passes a page's Apply and leave events to the owning dialog when one is set, and turns
 * predefined colours into list rows and back.
 */
#include "HeadlineTab.h"

#include "REditHeadlineDlg.h"

BOOL CHeadlineTab::OnApply() {
  if (m_pOwner != nullptr) m_pOwner->ApplyAll();
  return CPropertyPage::OnApply();
}

BOOL CHeadlineTab::OnKillActive() {
  // The transfer runs first because ApplyTab collects from this tab; a failed one returns before
  // the headline is touched.
  if (m_fCollectOnLeave && !UpdateData(TRUE)) return FALSE;
  if (m_pOwner != nullptr) m_pOwner->ApplyTab(m_Number);
  return CPropertyPage::OnKillActive();
}

int ColorListIndex(const RSolidColor& color) {
  for (int i = 0; i < kPredefinedColorCount; ++i)
    if (RSolidColor(static_cast<EColors>(i)) == color) return i;
  return 0;
}

RSolidColor ColorOfListSelection(const CComboBox& list) {
  const int selection = list.GetCurSel();
  return selection >= 0 && selection < kPredefinedColorCount ? RSolidColor(static_cast<EColors>(selection))
                                                              : RSolidColor(kBlack);
}

void ShowControl(CWnd& dialog, int id, bool show) {
  if (CWnd* control = dialog.GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}
