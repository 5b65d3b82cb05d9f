/*
 * Fills a list box with field captions and turns its index, counted from 0, into a row counted
 * from 1.
 */
#include "RSelectListFieldDialog.h"

#include "RMergeData.h"
#include "win/controls/control_messages.h"
#include "mfc/DataExchange.h"

BEGIN_MESSAGE_MAP(RSelectListFieldDialog, CDialog)
  ON_LBN_DBLCLK(RSelectListFieldDialog::kListBoxId, &RSelectListFieldDialog::OnDoubleClickList)
END_MESSAGE_MAP()

RSelectListFieldDialog::RSelectListFieldDialog(UINT templateId, const RMergeData* list, int rowCount)
    : CDialog(templateId), fList(list), fRowCount(rowCount) {}

BOOL RSelectListFieldDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int row = 1; row <= fRowCount; ++row) {
    // The position in the box later stands for the field number, so the rows must stay in the
    // order added.
    const char* caption = fList->GetFieldCaption(static_cast<uint8_t>(row));
    SendDlgItemMessage(kListBoxId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption));
  }
  // Preselects the first row, since fChosenRow starts at 0 and so selects nothing.
  SendDlgItemMessage(kListBoxId, LB_SETCURSEL, 0);
  return TRUE;
}

void RSelectListFieldDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  int index = fChosenRow - 1;
  DDX_LBIndex(dx, kListBoxId, index);
  // Index 3 gives row 4; no selection gives -1 and so 0.
  if (dx->m_bSaveAndValidate) fChosenRow = index >= 0 ? index + 1 : 0;
}

void RSelectListFieldDialog::OnDoubleClickList() { OnOK(); }
