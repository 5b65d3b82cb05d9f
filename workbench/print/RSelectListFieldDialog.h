// The field dialogs of the merge lists: a list box of the list's field captions, one
// row per field the user may insert; OK or a double click chooses the selected row.
#pragma once

#include "mfc/CDialog.h"
#include "mfc/MessageMap.h"

class RMergeData;

class RSelectListFieldDialog : public CDialog {
 public:
  // The captions of fields 1 to `rowCount` of `list` fill the rows.
  RSelectListFieldDialog(UINT templateId, const RMergeData* list, int rowCount);

  // The chosen row, from 1; 0 when none was selected.
  int GetChosenRow() const { return fChosenRow; }

  static constexpr int kListBoxId = 1001;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnDoubleClickList();
  DECLARE_MESSAGE_MAP()

 private:
  const RMergeData* fList;
  int fRowCount;
  int fChosenRow = 0;
};

class RSelectAddrListFieldDialog : public RSelectListFieldDialog {
 public:
  explicit RSelectAddrListFieldDialog(const RMergeData* list) : RSelectListFieldDialog(1521, list, 11) {}
};

class RSelectCustListFieldDialog : public RSelectListFieldDialog {
 public:
  explicit RSelectCustListFieldDialog(const RMergeData* list) : RSelectListFieldDialog(1522, list, 6) {}
};
