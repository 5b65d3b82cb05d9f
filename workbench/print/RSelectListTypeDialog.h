// Asks which kind of merge list a document works with: 1 the address list, 2 the
// custom list.
#pragma once

#include "mfc/CDialog.h"

class RSelectListTypeDialog : public CDialog {
 public:
  explicit RSelectListTypeDialog(CWnd* parent = nullptr) : CDialog(1520, parent) {}

  int m_ListType = 1;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
