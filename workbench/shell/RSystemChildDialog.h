// The about box's system page: facts about this machine, one row each, and the
// program's folder.
#pragma once

#include <cstdint>
#include <string>

#include "mfc/CDialog.h"
#include "mfc/CListCtrl.h"

class RSystemChildDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1727;

  RSystemChildDialog() = default;

  CListCtrl& GetFacts() { return m_Facts; }
  CListCtrl& GetFolders() { return m_Folders; }
  // `number` in the user's locale, no decimals: grouping and separators of the locale.
  static CString FormatNumber(uint64_t number);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void AddFact(CListCtrl& list, UINT labelId, const CString& value);
  void AddFact(CListCtrl& list, const CString& label, const CString& value);
  void AddSystemFacts();
  void AddDisplayFacts();
  void AddDiskFacts();
  void AddPrinterFacts();

  CListCtrl m_Facts;
  CListCtrl m_Folders;
  int m_NextRow = 0;
};
