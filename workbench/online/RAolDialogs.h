// The dialogs that guide the user through an America Online connection. Each brings
// itself to the foreground when it opens; Continue ends with IDOK, Annulla with
// IDCANCEL.
#pragma once

#include <string>

#include "mfc/CDialog.h"

// Brings the dialog to the foreground as it opens.
class RAolDialog : public CDialog {
 public:
  RAolDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

 protected:
  BOOL OnInitDialog() override;
};

// 1085: the service is being started; continue once signed on.
class RAolInstructionsDlg : public RAolDialog {
 public:
  explicit RAolInstructionsDlg(CWnd* parent) : RAolDialog(1085, parent) {}
};

// 1086: how to reach the address within the service; edit 1187 shows it.
class RAolURLDlg : public RAolDialog {
 public:
  static constexpr int kAddressEdit = 1187;
  RAolURLDlg(CWnd* parent, const char* address) : RAolDialog(1086, parent), m_Address(address ? address : "") {}

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string m_Address;
};

// 1087: sending needs a connection to the service.
class RAolConnectDlg : public RAolDialog {
 public:
  explicit RAolConnectDlg(CWnd* parent) : RAolDialog(1087, parent) {}
};

// 1089: the card has been sent.
class RAolSendDoneDlg : public RAolDialog {
 public:
  explicit RAolSendDoneDlg(CWnd* parent) : RAolDialog(1089, parent) {}
};
