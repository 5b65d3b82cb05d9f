/*
 * Loads the held settings into the dialog and stores them back only on OK, so cancelling leaves
 * them unchanged.
 */
#include "REditTextSettingsDlg.h"

bool REditTextSettingsDlg::DoModal() {
  m_Dialog.LoadFromSettings(m_Settings, m_pSizes);
  if (m_Dialog.DoModal() != IDOK) return false;
  m_Dialog.StoreToSettings(m_Settings);
  return true;
}
