/*
 * Runs one page of a property sheet as a dialog whose parent is the sheet. The sheet sends PSN_
 * notifications, and OnNotify turns each handled one into a method call and its answer into a
 * result code. In the other direction, SetModified and CancelToClose send PSM_ messages to the
 * parent window. UpdateData moves the data: to the controls when a page is shown again, and back
 * to the members when it is left.
 */
#include "mfc/CPropertySheet.h"

#include "win/commctrl/common.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
  m_psp.pszTemplate = m_lpszTemplateName;
  // With id 0 the caption stays empty and the sheet can fall back to the title in the page's
  // template.
  if (captionId != 0) m_strCaption.LoadString(captionId);
}

CPropertyPage::CPropertyPage(LPCSTR templateName, UINT captionId) : CDialog(templateName) {
  m_psp.pszTemplate = m_lpszTemplateName;
  if (captionId != 0) m_strCaption.LoadString(captionId);
}

void CPropertyPage::SetModified(BOOL changed) {
  // Stored before the message goes out, because the sheet recomputes its Apply button from this
  // flag and not from the message.
  m_bModified = changed;
  HWND sheet = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  if (sheet != nullptr)
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose() {
  HWND sheet = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  if (sheet != nullptr) ::SendMessageA(sheet, PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::OnSetActive() {
  // The first activation follows directly on the window's creation, so only later ones reload the
  // controls from the members.
  if (m_bFirstSetActive) m_bFirstSetActive = false;
  else UpdateData(FALSE);
  return TRUE;
}

// A failed data exchange returns FALSE, which keeps the user on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::OnOK() { m_bModified = FALSE; }

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  // Only notifications from the sheet are handled here; those from the page's own controls go to
  // CDialog.
  if (header == nullptr || header->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, result);
  switch (header->code) {
    // Refusal is -1 for activation, but any nonzero result for the negated answers below.
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    case PSN_KILLACTIVE: *result = !OnKillActive(); return TRUE;
    case PSN_APPLY: *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; return TRUE;
    case PSN_RESET: OnReset(); *result = 0; return TRUE;
    case PSN_QUERYCANCEL: *result = !OnQueryCancel(); return TRUE;
    case PSN_WIZBACK: *result = OnWizardBack(); return TRUE;
    case PSN_WIZNEXT: *result = OnWizardNext(); return TRUE;
    case PSN_WIZFINISH: *result = !OnWizardFinish(); return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
}
