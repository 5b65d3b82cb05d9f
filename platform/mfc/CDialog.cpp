/*
 * Creates modal and modeless dialogs from a named resource or a template in memory. Both kinds
 * pass through CreateFromTemplate, during which AfxDlgProc binds the new window to its object
 * through the thread state and calls OnInitDialog. A modal dialog is also created as a modeless
 * window: DoModal disables the owner, RunModalLoop pumps messages, and EndDialog stores the result
 * and sets the flag that stops the loop. DoModal then enables the owner again and destroys the
 * window.
 */
#include "mfc/CDialog.h"

#include "dialog_template.h"
#include "mfc/CWinApp.h"
#include "mfc/Exceptions.h"
#include "mfc/ModuleState.h"
#include "safe_handle.h"
#include "thread_state.h"
#include "win/detail/modal.h"
#include "win/resource.h"

using zyl::mfc::CurrentThreadState;
using zyl::mfc::DialogCreationScope;

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  zyl::mfc::ThreadState& state = CurrentThreadState();
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // The first message arrives before the create call has returned, so the object can only be found
  // through the thread state. The pointer is cleared at once, so that another window created
  // during initialisation is not bound to the same dialog.
  if (wnd == nullptr && state.dialogCreating != nullptr) {
    CDialog* dialog = state.dialogCreating;
    state.dialogCreating = nullptr;
    if (dialog->SubclassWindow(hwnd)) wnd = dialog;
  }
  if (message != WM_INITDIALOG) return FALSE;
  CDialog* dialog = DYNAMIC_DOWNCAST(CDialog, wnd);
  if (dialog == nullptr) return TRUE;
  try {
    RECT before{};
    ::GetWindowRect(hwnd, &before);
    const BOOL result = dialog->OnInitDialog();
    // A dialog window that did not place itself opens centred on its owner.
    RECT after{};
    // OnInitDialog may have destroyed the window, hence the IsWindow test. Only the top left
    // corner is compared, so a dialog that merely changed its size is still centred.
    if (::IsWindow(hwnd) && !(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) && ::GetWindowRect(hwnd, &after) &&
        after.left == before.left && after.top == before.top)
      dialog->CenterWindow();
    return result;
  } catch (CException* e) {
    // The exception is dealt with here because it must not travel through the system code that
    // called this procedure. The dialog is not ended by it.
    e->ReportError();
    e->Delete();
    return FALSE;
  }
}


CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_nIDHelp(templateId), m_pParentWnd(parent) {}

// Clears the other two template sources so that DoModal has just one to pick. Only the pointer is
// stored, so the template must outlive the DoModal call. A null parent keeps the one already set.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, void*) {
  m_lpDialogTemplate = dialogTemplate;
  m_hDialogTemplate = nullptr;
  m_lpszTemplateName = nullptr;
  if (parent != nullptr) m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

BOOL CDialog::InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent) {
  m_hDialogTemplate = dialogTemplate;
  m_lpDialogTemplate = nullptr;
  m_lpszTemplateName = nullptr;
  if (parent != nullptr) m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

HWND CDialog::ModalOwner() const {
  HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
  if (owner == nullptr) {
    CWnd* main = AfxGetMainWnd();
    owner = main != nullptr ? main->GetSafeHwnd() : nullptr;
  }
  // Climbs to the top-level window, since disabling just a child would leave the frame around it
  // open to input.
  return owner != nullptr ? ::GetAncestor(owner, GA_ROOT) : nullptr;
}

BOOL CDialog::CreateFromTemplate(HWND owner) {
  if (m_hWnd != nullptr) return FALSE;
  DialogCreationScope scope(this);
  if (m_lpCreateTemplate == nullptr && m_lpszTemplateName != nullptr) {
    HINSTANCE instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    ::CreateDialogParamA(instance, m_lpszTemplateName, owner, &AfxDlgProc, 0);
  } else if (m_lpCreateTemplate != nullptr) {
    ::CreateDialogIndirectParamA(AfxGetResourceHandle(), m_lpCreateTemplate, owner, &AfxDlgProc, 0);
  }
  // Success is judged by m_hWnd, which is set when AfxDlgProc subclasses the window. It is null
  // again if OnInitDialog destroyed the window.
  return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal() {
  m_lpCreateTemplate = m_lpDialogTemplate;
  if (m_lpCreateTemplate == nullptr && m_hDialogTemplate != nullptr)
    m_lpCreateTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(m_hDialogTemplate));
  if (m_lpCreateTemplate == nullptr && m_lpszTemplateName == nullptr) return -1;

  HWND owner = ModalOwner();
  // Remembered so that an owner which was already disabled, say by an outer modal dialog, is not
  // enabled on the way out.
  const bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  // Set before the window exists: OnInitDialog may end the run already.
  m_bInModalLoop = true;
  m_bEndModalLoop = false;
  const BOOL created = CreateFromTemplate(owner);
  m_lpCreateTemplate = nullptr;
  if (created) RunModalLoop(owner);
  m_bInModalLoop = false;
  // The owner is enabled before the dialog is destroyed; otherwise Windows could find no enabled
  // owner and activate another application's window.
  if (ownerWasEnabled) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  if (m_hWnd != nullptr) DestroyWindow();
  return m_nModalResult;
}

INT_PTR CDialog::RunModalLoop(HWND owner) {
  const HWND dialog = m_hWnd;
  win::detail::ModalRequest request;
  request.kind = win::detail::ModalKind::Dialog;
  request.window = dialog;
  request.owner = owner;
  // OnInitDialog may have called EndDialog already, in which case the window is not shown.
  if (!m_bEndModalLoop) {
    ::ShowWindow(dialog, SW_SHOW);
    ::UpdateWindow(dialog);
  }
  const INT_PTR answer = win::detail::NotifyModalLoopStart(request);
  // A nonzero answer from the notification ends the dialog with that result before any message is
  // read.
  if (answer != 0 && !m_bEndModalLoop) EndDialog(static_cast<int>(answer));
  while (!m_bEndModalLoop && ::IsWindow(dialog)) {
    MSG msg;
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT ends the dialog and goes on to the loop outside.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    // Messages for other windows of the thread are still dispatched, but only the dialog and its
    // children get the pre-translation that handles dialog keys.
    const bool ours = msg.hwnd == dialog || ::IsChild(dialog, msg.hwnd);
    if (ours && CWnd::WalkPreTranslateTree(dialog, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  // Leaving without EndDialog, through WM_QUIT, a failed GetMessage or a destroyed window, counts
  // as a cancel.
  if (!m_bEndModalLoop) m_nModalResult = IDCANCEL;
  return m_nModalResult;
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  if (parent != nullptr) m_pParentWnd = parent;
  m_lpCreateTemplate = nullptr;
  return CreateFromTemplate(zyl::mfc::SafeHwndOf(m_pParentWnd));
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, void*) {
  if (dialogTemplate == nullptr) return FALSE;
  if (parent != nullptr) m_pParentWnd = parent;
  m_lpCreateTemplate = dialogTemplate;
  const BOOL created = CreateFromTemplate(zyl::mfc::SafeHwndOf(m_pParentWnd));
  // The template belongs to the caller and may be freed after this call, so the pointer is not
  // kept.
  m_lpCreateTemplate = nullptr;
  return created;
}

BOOL CDialog::CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent) {
  return CreateIndirect(static_cast<LPCDLGTEMPLATE>(::LockResource(dialogTemplate)), parent);
}

void CDialog::EndDialog(int result) {
  if (m_bInModalLoop) {
    m_nModalResult = result;
    m_bEndModalLoop = true;
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
  }
  // This hides the window but does not destroy it; for a modal run DoModal does that after the
  // loop.
  if (m_hWnd != nullptr) ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
  if (m_lpszDlgInitName != nullptr) {
    // Runs before the data exchange so that initial control contents, such as list entries, exist
    // when UpdateData selects among them. Clearing the name makes it happen once.
    zyl::mfc::ApplyDlgInit(m_hWnd, m_hDlgInitInstance, m_lpszDlgInitName);
    m_lpszDlgInitName = nullptr;
  }
  if (!UpdateData(FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  return TRUE;
}

void CDialog::OnOK() {
  // Failed validation keeps the dialog open so the user can correct the entry.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessageA(m_hWnd, msg);
}

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control) {
  // The final 1 in the message tells Windows that the first argument is a window handle;
  // NextDlgCtrl and PrevDlgCtrl send 0 there to step forward or back.
  if (control == nullptr) return;
  ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }
