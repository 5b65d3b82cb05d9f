// The list of the graphics of a library file: OK or a double click chooses the
// selected name.
#pragma once

#include <string>
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/MessageMap.h"

class CSelectGraphicDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 13000;
  static constexpr int kListBoxId = 1000;

  // Without a template: the caller gives one with InitModalIndirect.
  CSelectGraphicDialog(const std::vector<std::string>& names, int count);

  int GetSelectedIndex() const { return m_Selected; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnDoubleClickList();
  DECLARE_MESSAGE_MAP()

 private:
  const std::vector<std::string>& m_Names;
  int m_Count;
  int m_Selected = 0;
  CWnd m_List;
};
