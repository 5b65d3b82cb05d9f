// The picture import page: a folder tree over the shell namespace, and the paths of
// the picture files of the folder the user opens, for the subclass to show. It
// follows volumes mounted and unmounted and can reopen a remembered path.
#pragma once

#include "mfc/CArray.h"
#include "mfc/CComboBox.h"
#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/Collections.h"
#include "win/system/shell.h"

// The item data of a folder in the tree, from the shell allocator.
struct FolderItemData {
  IShellFolder* parentFolder;  // holds a reference
  LPITEMIDLIST relativeId;
  LPITEMIDLIST absoluteIds;
};

struct FolderInfo {
  TVITEM item;
  CString path;  // the parsing name, or "//" and the display name
};

class CWebImportTabDlg : public CDialog {
 public:
  CWebImportTabDlg(UINT templateId, CWnd* parent);
  ~CWebImportTabDlg() override;

  // The extensions of a file type, each with its dot, separated by commas.
  virtual void GetFileTypeText(int index, CString& text) = 0;
  virtual void NotifyOwner(int index, CStringArray* files) = 0;

  // Fills the tree on first use and reopens the remembered folder; the index of the
  // remembered path in the file list, 0 when it is not there.
  int ShowFolders();
  void FillFolderBranch(IShellFolder* folder, LPCITEMIDLIST absoluteIds, HTREEITEM parent, BOOL filesOnly);
  void OpenFolderItem(NMTREEVIEW* notification);
  void SelectRememberedFolder();
  // Re-reads the volume mounted or unmounted at `mountPoint`.
  void OnMediaChanged(const CString& mountPoint);
  void SortChildFolders(HTREEITEM item);
  void FreeItemData(HTREEITEM item, IMalloc* allocator);
  void FreeBranchData(HTREEITEM item, IMalloc* allocator);
  void RemoveFolderRecord(HTREEITEM item);
  // Return and Escape act on the enclosing dialog.
  BOOL PreTranslateMessage(MSG* msg) override;

  CComboBox m_fileTypeBox;
  CTreeCtrl m_folderTree;
  int m_nFileType = 0;
  CString m_fileTypeText;
  CStringArray m_fileList;
  BOOL m_bBusy = FALSE;
  CArray<FolderInfo, FolderInfo const&> m_folders;
  CString m_rememberedPath;
  CStringArray m_extensions;
  HTREEITEM m_hCurrentFolder = nullptr;
  FolderItemData* m_pCurrentFolderData = nullptr;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnItemExpanding(NMHDR* header, LRESULT* result);
  afx_msg void OnFileTypeChange();
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Puts the media watch in front of the window active now, or of the page.
  void WatchMedia();
  static LRESULT CALLBACK MediaWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static int CALLBACK CompareFolderItems(LPARAM first, LPARAM second, LPARAM page);
  void SplitExtensions(const CString& text);
  int FindRecord(const CString& path) const;
  int FindRecordOf(LPCITEMIDLIST special) const;
  void OpenLevel(int record);
  void Rescan(HTREEITEM item, FolderItemData* data, BOOL filesOnly);
  void RemoveBranch(HTREEITEM item, BOOL withItem);
  void SetExpandButton(HTREEITEM item);

  static CWebImportTabDlg* s_pLivePage;
  WNDPROC m_pPreviousProc = nullptr;
  HWND m_hWatchedWindow = nullptr;
};
