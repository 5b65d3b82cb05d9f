// Property sheets: a dialog with a tab control, one page per tab, and OK, Cancel and
// Apply ("Applica"); in wizard mode (PSH_WIZARD) no tabs and Back, Next, Finish and
// Cancel. Pages are child dialogs (DS_CONTROL) from their own templates, made the
// first time they are shown and placed in the tab's display area; the Tab key walks
// through the sheet's and the page's controls as one dialog.
//
// The sheet talks to its pages with WM_NOTIFY PSN_ codes, which CPropertyPage turns
// into its virtual calls; pages talk to the sheet with the PSM_ messages. The sheet
// is a CDialog here, so it has DoModal, EndDialog and OnInitDialog as the pages do.
#pragma once

#include <memory>
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CString.h"
#include "mfc/CTabCtrl.h"
#include "win/commctrl/common.h"

// Ids of the sheet's own controls.
#define AFX_IDC_TAB_CONTROL 0x3020
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025

#define PSH_PROPTITLE 0x00000001
#define PSH_USEPSTARTPAGE 0x00000004
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_WIZARD 0x00000020
#define PSH_MODELESS 0x00000400

#define PSP_USETITLE 0x00000008

#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETFINISHTEXTA (WM_USER + 115)
#define PSM_SETFINISHTEXT PSM_SETFINISHTEXTA

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5

typedef struct _PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;

// What the sheet reads of a page's description.
typedef struct _PROPSHEETPAGEA {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  LPCSTR pszTemplate;
  LPCSTR pszTitle;  // with PSP_USETITLE, the tab's text instead of the template's caption
  LPARAM lParam;
} PROPSHEETPAGEA, PROPSHEETPAGE, *LPPROPSHEETPAGEA, *LPPROPSHEETPAGE;

// What the sheet reads of its own description.
typedef struct _PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;  // PSH_WIZARD, PSH_NOAPPLYNOW, PSH_PROPTITLE
  HWND hwndParent;
  HINSTANCE hInstance;
  LPCSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
} PROPSHEETHEADERA, PROPSHEETHEADER, *LPPROPSHEETHEADERA, *LPPROPSHEETHEADER;

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage() = default;
  // `captionId`: a string of the resource module for the tab, instead of the
  // template's caption.
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  explicit CPropertyPage(LPCSTR templateName, UINT captionId = 0);

  // Marks the page changed (the sheet's Apply is enabled while a page is) or not.
  void SetModified(BOOL changed = TRUE);
  // After a change that cannot be undone: OK reads "Chiudi" and Cancel is disabled.
  void CancelToClose();
  BOOL IsModified() const { return m_bModified; }

  // The default loads the data again when the page is shown again; FALSE keeps the
  // sheet from showing the page.
  virtual BOOL OnSetActive();
  // The default saves and validates (UpdateData(TRUE)); FALSE keeps the page.
  virtual BOOL OnKillActive();
  // The default calls OnOK and accepts; FALSE keeps the sheet open on this page.
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  // Wizard steps: 0 goes to the next (previous) page in order, -1 stays, another
  // value is the template id of the page to go to.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  // FALSE keeps the wizard open.
  virtual BOOL OnWizardFinish();
  // Apply of the sheet, and its Cancel. Neither ends a dialog.
  void OnOK() override;
  void OnCancel() override;

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  PROPSHEETPAGE m_psp{sizeof(PROPSHEETPAGE), 0, nullptr, nullptr, nullptr, 0};

 private:
  friend class CPropertySheet;
  CString m_strCaption;
  BOOL m_bModified = FALSE;
  bool m_bFirstSetActive = true;
  std::vector<WORD> m_childTemplate;  // the template as the sheet made the page from it
};

class CPropertySheet : public CDialog {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet() = default;
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // Pages stay the caller's; a page added to an open sheet gets its tab at once.
  void AddPage(CPropertyPage* page);
  // The page's window, if made, is destroyed.
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const;
  // Null for an index out of range.
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // FALSE when the page is not one of the sheet's, or the active page or the new one
  // refused the switch.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  // With PSH_PROPTITLE as style the title reads "Proprietà di <text>".
  void SetTitle(LPCSTR text, UINT style = 0);
  // The tab row; null before the sheet is made.
  CTabCtrl* GetTabControl() const;

  void SetWizardMode();
  void SetWizardButtons(DWORD flags);
  void SetFinishText(LPCSTR text);
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void PressButton(int button);

  // IDOK, IDCANCEL, or ID_WIZFINISH for a finished wizard; -1 without pages.
  INT_PTR DoModal() override;
  // Modeless, without OK, Cancel and Apply; FALSE when it cannot be made.
  using CDialog::Create;
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);

  // Adds the tabs and shows the start page. Unlike a dialog's, it exchanges no data:
  // a derived sheet adds its own controls after it.
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  PROPSHEETHEADER m_psh{sizeof(PROPSHEETHEADER), 0, nullptr, nullptr, nullptr, 0, 0};

 protected:
  afx_msg void OnTabChanging(NMHDR* header, LRESULT* result);
  afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPageUnchanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCancelToClose(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetWizardButtons(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL BuildTemplate(bool modal, DWORD style, DWORD exStyle);
  bool CreatePage(CPropertyPage* page);
  LRESULT Notify(CPropertyPage* page, UINT code, LPARAM lParam = 0);
  bool LeaveActivePage();
  bool ShowPage(int index);
  bool Apply();
  void WizardStep(bool forward);
  void FinishWizard();
  void Cancel();
  void UpdateApply();
  void InsertTab(int index, CPropertyPage* page);

  std::vector<CPropertyPage*> m_pages;
  std::vector<WORD> m_template;
  CString m_strCaption;
  mutable CTabCtrl m_tabRow;  // tied to the tab row while the sheet has it
  int m_nActive = -1;
  bool m_bModeless = false;
};
