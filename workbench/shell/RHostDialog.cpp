/*
 * Keeps a list of child dialogs, each tied to a template id and a placeholder control, and puts
 * them in place when the host opens. AddChild must run before the host is initialised, because
 * OnInitDialog is where the list is walked to create windows and move them over their
 * placeholders. ShowChild then picks by id among the entries that have a window.
 */
#include "RHostDialog.h"

RControlInfo::~RControlInfo() {
  if (m_Owns) delete m_pChild;
}

RHostDialog::RHostDialog(UINT templateId, CWnd* parent) : RBitmapBackDlg(templateId, 10004, parent) {}

RHostDialog::~RHostDialog() {
  for (INT_PTR i = 0; i < m_Children.GetSize(); ++i) delete m_Children[i];
  m_Children.RemoveAll();
}

int RHostDialog::AddChild(CDialog* child, int32_t templateId, int32_t placeholderId) {
  auto* entry = new RControlInfo(child, templateId, placeholderId);
  // A child that already has a window is filed under its own control id, so ShowChild must be
  // given that id, not the template id passed here.
  if (child && child->GetSafeHwnd() && child->GetDlgCtrlID() != 0) entry->m_TemplateId = child->GetDlgCtrlID();
  return static_cast<int>(m_Children.Add(entry));
}

BOOL RHostDialog::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  if (GetDlgItem(IDOK)) {
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_OkButton.LoadBitmaps(22197, 22195, 22196, -1, -1);
  }
  for (INT_PTR i = 0; i < m_Children.GetSize(); ++i) {
    RControlInfo* entry = m_Children[i];
    if (!entry->m_pChild) {
      entry->m_pChild = new CDialog;
      entry->m_Owns = 1;  // made here, so freed here
    }
    if (!entry->m_pChild->GetSafeHwnd()) {
      if (!entry->m_pChild->Create(static_cast<UINT>(entry->m_TemplateId), this)) {
        // One child that cannot be created closes the whole host with -1; entries after it are not
        // reached.
        EndDialog(-1);
        return TRUE;
      }
      entry->m_TemplateId = entry->m_pChild->GetDlgCtrlID() ? entry->m_pChild->GetDlgCtrlID() : entry->m_TemplateId;
    }
    CWnd* placeholder = GetDlgItem(entry->m_PlaceholderId);
    // Without a placeholder the child stays as Create left it.
    if (!placeholder) continue;
    placeholder->ShowWindow(SW_HIDE);
    placeholder->EnableWindow(FALSE);
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    ::SetWindowPos(entry->m_pChild->GetSafeHwnd(), HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
  }
  return TRUE;
}

void RHostDialog::ShowChild(int32_t templateId, bool hideOthers) {
  for (INT_PTR i = 0; i < m_Children.GetSize(); ++i) {
    RControlInfo* entry = m_Children[i];
    if (!entry->m_pChild || !entry->m_pChild->GetSafeHwnd()) continue;
    if (entry->m_TemplateId == templateId)
      entry->m_pChild->ShowWindow(SW_SHOW);
    else if (hideOthers)
      entry->m_pChild->ShowWindow(SW_HIDE);
  }
}
