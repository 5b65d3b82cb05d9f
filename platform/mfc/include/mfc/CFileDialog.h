// The open and save dialogs. The object is tied to the child dialog inside the
// file dialog (from m_ofn.lpTemplateName with OFN_ENABLETEMPLATE, else an empty
// one), so the derived class's message map and data exchange act on the
// template's controls and GetParent() is the file dialog itself. The file dialog's
// notifications come to the virtual calls below while it runs.
#pragma once

#include <string>

#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "win/commctrl/file_dialog.h"

#define OFN_SHAREFALLTHROUGH 2
#define OFN_SHARENOWARN 1
#define OFN_SHAREWARN 0

// The base of the dialogs that the system runs itself.
class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* parent = nullptr);
  // The system's dialog owns its buttons: neither ends a dialog of its own.
  void OnOK() override;
  void OnCancel() override;
};

class CFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // `filter` in the "Descrizione|*.ext|...||" form; null for none.
  explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                       CWnd* parent = nullptr);

  // IDOK when a name was chosen, IDCANCEL on cancel or failure.
  INT_PTR DoModal() override;

  // The chosen path (while the dialog runs: the one under the selection), its last
  // part, that part's extension without the dot, the part without the extension,
  // and the folder.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

  OPENFILENAME m_ofn{};

 protected:
  virtual void OnInitDone();
  virtual void OnFileNameChange();
  virtual void OnFolderChange();
  virtual void OnTypeChange();
  // TRUE keeps the dialog open.
  virtual BOOL OnFileNameOK();
  // OFN_SHAREWARN, OFN_SHARENOWARN or OFN_SHAREFALLTHROUGH.
  virtual UINT OnShareViolation(LPCSTR path);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  BOOL m_bOpenFileDialog;

 private:
  CString AskDialog(UINT message) const;

  char m_szFileName[4096] = {};
  char m_szFileTitle[1024] = {};
  std::string m_filter;  // the filter with its separators as zeros
  CString m_strDefExt;
};
