/*
 * Converts between m_ListType, counted from 1, and the checked radio button's index, counted from
 * 0.
 */
#include "RSelectListTypeDialog.h"

#include "mfc/DataExchange.h"

namespace {
constexpr int kFirstRadioId = 1003;
}

void RSelectListTypeDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  int index = m_ListType - 1;
  DDX_Radio(dx, kFirstRadioId, index);
  if (dx->m_bSaveAndValidate) m_ListType = index + 1;
}
