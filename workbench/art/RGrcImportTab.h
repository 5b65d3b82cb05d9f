// The art browser's import page: the picture import page with the browser's file
// types, telling the browser of each file list and keeping the chosen folder in the
// profile ("ImagePath" of "Preferences").
#pragma once

#include "CWebImportTabDlg.h"
#include "StringIds.h"

class RGrcBrowser;

class RGrcImportTab : public CWebImportTabDlg {
 public:
  static constexpr UINT kTemplateId = 13107;
  static constexpr UINT kFirstFileTypeString = kStrFirstFileType;
  static constexpr int kFileTypeCount = 8;

  RGrcImportTab();
  ~RGrcImportTab() override;

  // Entries 0 to 7: strings 13250 to 13257; others leave `text` as it is.
  void GetFileTypeText(int index, CString& text) override;
  // Posts the browser WM_USER+102 with the index and the list.
  void NotifyOwner(int index, CStringArray* files) override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnFolderSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnFolderExpanding(NMHDR* header, LRESULT* result);
  afx_msg void OnFileTypeSelChange();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnDeferredInit(WPARAM, LPARAM folder);
  DECLARE_MESSAGE_MAP()

 private:
  RGrcBrowser* m_pBrowser = nullptr;
};
