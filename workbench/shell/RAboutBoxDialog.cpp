/*
 * Runs a tabbed box whose pages are child dialogs, made up front and shown by template id. The
 * template table, the text table and the array of pages must keep the same order, since a tab's
 * index directly picks the page to show. A click on a tab and Ctrl+Tab both end in ShowChild.
 */
#include "RAboutBoxDialog.h"

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RLabelFont.h"
#include "win/commctrl.h"

namespace {

constexpr UINT kPageTemplates[RAboutBoxDialog::kPageCount] = {
    RApplicationChildDialog::kTemplateId, RSystemChildDialog::kTemplateId, RCreditsChildDialog::kTemplateId};
constexpr UINT kTabTexts[RAboutBoxDialog::kPageCount] = {7922, 7923, 7924};
constexpr int kPlaceholder = 1001;

}  // namespace

BEGIN_MESSAGE_MAP(RAboutBoxDialog, RHostDialog)
  ON_NOTIFY(TCN_SELCHANGE, 1000, &RAboutBoxDialog::OnTabChange)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

RAboutBoxDialog::RAboutBoxDialog(CWnd* parent) : RHostDialog(kTemplateId, parent) {}

BOOL RAboutBoxDialog::OnInitDialog() {
  framework::CreateLabelFont(m_Font);
  CDialog* pages[kPageCount] = {&m_ApplicationPage, &m_SystemPage, &m_CreditsPage};
  for (int i = 0; i < kPageCount; ++i) {
    // A page that cannot be made ends the box with result 2, before the tab control is attached.
    if (!pages[i]->Create(kPageTemplates[i], this)) {
      EndDialog(2);
      return TRUE;
    }
    AddChild(pages[i], static_cast<int32_t>(kPageTemplates[i]), kPlaceholder);
  }
  RHostDialog::OnInitDialog();
  // Attached before the loop, since inserting a tab needs the control's window.
  m_Tabs.SubclassDlgItem(1000, this);
  try {
    for (int i = 0; i < kPageCount; ++i) {
      CString text;
      text.LoadString(kTabTexts[i]);
      m_Tabs.InsertItem(i, text);
    }
  } catch (...) {
    // The only failure filling the tabs can have is memory: reported, and the tabs stay empty.
    ReportException(kErrMemory);
  }
  if (CWnd* thanks = m_CreditsPage.GetDlgItem(1202)) thanks->SetFont(&m_Font);
  ShowChild(static_cast<int32_t>(RApplicationChildDialog::kTemplateId));
  return TRUE;
}

// Gives -1 until the tab control is attached.
int RAboutBoxDialog::GetSelectedPage() const { return m_Tabs.GetSafeHwnd() ? m_Tabs.GetCurSel() : -1; }

void RAboutBoxDialog::SelectPage(int index) {
  if (index < 0 || index >= m_PageCount) return;
  // Setting the selection from code sends no TCN_SELCHANGE, so OnTabChange does not run and the
  // page has to be switched here too.
  m_Tabs.SetCurSel(index);
  ShowChild(static_cast<int32_t>(kPageTemplates[index]));
}

void RAboutBoxDialog::OnTabChange(NMHDR*, LRESULT* result) {
  const int index = m_Tabs.GetCurSel();
  if (index >= 0 && index < m_PageCount) ShowChild(static_cast<int32_t>(kPageTemplates[index]));
  if (result) *result = 0;
}

BOOL RAboutBoxDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0) {
    // Wraps round: from the last page, (2 + 1) % 3 gives 0. Returning TRUE keeps the key from
    // being dispatched further.
    SelectPage((GetSelectedPage() + 1) % m_PageCount);
    return TRUE;
  }
  return RHostDialog::PreTranslateMessage(msg);
}

void RAboutBoxDialog::OnClose() { EndDialog(1); }
