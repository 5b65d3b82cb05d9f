// Asks what becomes of a calendar's cell contents when its start date changes: keep
// them in their cells, keep them on their dates, or delete them.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "mfc/CDialog.h"

class RSelectCellDataMoveDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1552, kSamePlaces = 1000, kSameDates = 1001, kDelete = 1002, kMessage = 1003;

  explicit RSelectCellDataMoveDlg(const RMBCString& componentType);

  // After IDOK: 1 keep cells, 0 keep dates, 2 delete (EDateMoveMode).
  int32_t GetMoveMode() const { return m_MoveMode; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  DECLARE_MESSAGE_MAP()

 private:
  int32_t m_Choice = -1;
  int32_t m_MoveMode = 0;
  RMBCString m_ComponentType;
};
