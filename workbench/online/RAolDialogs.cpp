/*
 * Raises the dialogs to the foreground as they open; one also shows its address.
 */
#include "RAolDialogs.h"

#include "win/window.h"

BOOL RAolDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetForegroundWindow(m_hWnd);
  return TRUE;
}

BOOL RAolURLDlg::OnInitDialog() {
  RAolDialog::OnInitDialog();
  SetDlgItemText(kAddressEdit, m_Address.c_str());
  return TRUE;
}
