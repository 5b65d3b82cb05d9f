/*
 * Shows a list of names and keeps the index of the chosen one. The names are added in order and
 * the data exchange moves the list's selection into m_Selected, so that index fits m_Names only
 * while the list box does not sort.
 */
#include "CSelectGraphicDialog.h"

#include <algorithm>

#include "mfc/DataExchange.h"
#include "win/controls/control_messages.h"

BEGIN_MESSAGE_MAP(CSelectGraphicDialog, CDialog)
  ON_LBN_DBLCLK(CSelectGraphicDialog::kListBoxId, &CSelectGraphicDialog::OnDoubleClickList)
END_MESSAGE_MAP()

CSelectGraphicDialog::CSelectGraphicDialog(const std::vector<std::string>& names, int count)
    : m_Names(names), m_Count(std::clamp(count, 0, static_cast<int>(names.size()))) {}

BOOL CSelectGraphicDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // m_Names refers to the caller's vector, which must outlive the dialog.
  for (int i = 0; i < m_Count; ++i)
    SendDlgItemMessage(kListBoxId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_Names[size_t(i)].c_str()));
  // Comes after the names, as an empty list has no item 0 to select.
  SendDlgItemMessage(kListBoxId, LB_SETCURSEL, 0);
  return TRUE;
}

void CSelectGraphicDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kListBoxId, m_List);
  DDX_LBIndex(dx, kListBoxId, m_Selected);
}

void CSelectGraphicDialog::OnDoubleClickList() { OnOK(); }
