// The list editor of a merge list: the entries by their display names, selected rows
// being the entries chosen for printing; the fields of the row last clicked in edit
// boxes labelled with the list's captions, to add a new entry from them, change that
// one or delete it; the list opened from a file of the kind or saved as one. The
// dialog works on the list itself: "Annulla" puts back the entries, choices and file
// name it had, OK writes the list back to its file when entries changed (the choices
// are the project's, not the file's).
#pragma once

#include <memory>
#include <vector>

#include "RMBCString.h"
#include "RMergeEntry.h"
#include "mfc/CDialog.h"
#include "mfc/MessageMap.h"

class RMergeData;

class RMergeListDialog : public CDialog {
 public:
  static constexpr int kEntryListId = 1000;
  static constexpr int kAddId = 1001;
  static constexpr int kChangeId = 1002;
  static constexpr int kDeleteId = 1003;
  static constexpr int kOpenId = 1004;
  static constexpr int kSaveAsId = 1005;
  static constexpr int kSelectAllId = 1006;
  // Field n's edit box is kFirstFieldId + n - 1, its label kFirstCaptionId + n - 1.
  static constexpr int kFirstFieldId = 1011;
  static constexpr int kFirstCaptionId = 1101;

  // The template of the list's kind: 1729 for an address list, 1723 for a custom one.
  explicit RMergeListDialog(RMergeData& list, CWnd* parent = nullptr);
  ~RMergeListDialog() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnEntryClicked();
  afx_msg void OnAdd();
  afx_msg void OnChange();
  afx_msg void OnDelete();
  afx_msg void OnOpen();
  afx_msg void OnSaveAs();
  afx_msg void OnSelectAll();
  DECLARE_MESSAGE_MAP()

 private:
  // The entry made of the edit boxes; null, after saying why, when a field holds a
  // tab or a line break or the entry has no name.
  std::unique_ptr<RMergeEntry> EntryFromFields();
  // The list file picked in the open or the save dialog; empty when none was.
  RMBCString PickListFile(bool open);
  void FillEntryList();
  void ShowFields(int32_t index);
  // The list box's selection into the entries' choices.
  void StoreChoices();
  int32_t EditedIndex() const;

  RMergeData& fList;
  uint8_t fFieldCount;
  std::vector<std::unique_ptr<RMergeEntry>> fEntriesBefore;
  RMBCString fFileNameBefore;
  bool fEntriesChanged = false;
};
