// Dialogs from templates. The object is tied to its window from the first message
// that reaches the dialog procedure, before WM_INITDIALOG, so OnInitDialog and the
// message map see the dialog's whole life.
//
// Modal states: constructed -> DoModal: owner disabled, dialog created, shown ->
// running (the loop offers each message of the dialog's tree to
// PreTranslateMessage) -> ended by EndDialog -> owner enabled, window destroyed.
// The template comes from the resource handle (AfxFindResourceHandle) unless
// InitModalIndirect or CreateIndirect gave one in memory.
#pragma once

#include "mfc/CWnd.h"
#include "win/controls.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog() = default;
  explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // A template in memory for DoModal; it must stay valid until DoModal returns.
  BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr, void* initData = nullptr);
  BOOL InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);
  // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog could not
  // be made (no template, or the template is malformed).
  virtual INT_PTR DoModal();

  // Modeless. FALSE when the dialog could not be made.
  using CWnd::Create;
  virtual BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr, void* initData = nullptr);
  virtual BOOL CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);

  // Ends a modal run with `result`; a modeless dialog is only hidden.
  void EndDialog(int result);

  // The default runs UpdateData(FALSE); TRUE lets the system focus the first control.
  virtual BOOL OnInitDialog();
  // IDOK: UpdateData(TRUE), and EndDialog(IDOK) only when it succeeded.
  virtual void OnOK();
  virtual void OnCancel();
  // Keys go to the dialog's keyboard navigation (IsDialogMessage).
  BOOL PreTranslateMessage(MSG* msg) override;

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT rect) const;

  LPCSTR m_lpszTemplateName = nullptr;  // a name or MAKEINTRESOURCE id
  UINT m_nIDHelp = 0;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  HGLOBAL m_hDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // The window the modal dialog is owned by: the parent's top-level window, else the
  // main window's.
  HWND ModalOwner() const;
  // Makes the window from the template set (name or memory); FALSE when none is set
  // or it cannot be made.
  BOOL CreateFromTemplate(HWND owner);
  // A dialog made from memory whose controls take their DLGINIT data from this
  // resource; OnInitDialog applies it once.
  LPCSTR m_lpszDlgInitName = nullptr;
  HINSTANCE m_hDlgInitInstance = nullptr;
  DECLARE_MESSAGE_MAP()

 private:
  INT_PTR RunModalLoop(HWND owner);

  LPCDLGTEMPLATE m_lpCreateTemplate = nullptr;
  INT_PTR m_nModalResult = -1;
  bool m_bInModalLoop = false;
  bool m_bEndModalLoop = false;
};

// The dialog procedure of the class's dialogs: ties the object to its window and
// runs OnInitDialog.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
