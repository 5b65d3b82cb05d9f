// A dialog bar is a dialog made from its template as a child of the frame: the
// template's pop-up and caption styles give way to the bar's child style.
#include "dialog_template.h"
#include "mfc/CCmdUI.h"
#include "mfc/CControlBar.h"
#include "mfc/ModuleState.h"
#include "win/resource.h"
#include "win/resource_readers.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

namespace {

thread_local CDialogBar* gCreating = nullptr;

INT_PTR CALLBACK DialogBarProc(HWND hwnd, UINT, WPARAM, LPARAM) {
  if (gCreating != nullptr && CWnd::FromHandlePermanent(hwnd) == nullptr) {
    CDialogBar* bar = gCreating;
    gCreating = nullptr;
    bar->SubclassWindow(hwnd);
  }
  return FALSE;  // no control takes the focus: the bar must not steal it
}

// What a control of the bar hears from its command-UI handler.
class CDialogBarCmdUI : public CCmdUI {
 public:
  void SetCheck(int check) override {
    if (m_pOther != nullptr && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
      m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
  }
};

}  // namespace

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MAKEINTRESOURCEA(templateId), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCSTR templateName, UINT style, UINT id) {
  if (m_hWnd != nullptr || parent == nullptr) return FALSE;
  HINSTANCE instance = AfxFindResourceHandle(templateName, RT_DIALOG);
  auto bytes = zyl::win::resource::resource_bytes(instance, templateName, RT_DIALOG);
  if (!bytes) return FALSE;
  auto parsed = zyl::win::resource::read_dialog(*bytes);
  if (!parsed) return FALSE;
  m_dwStyle = style & CBRS_ALL;
  parsed->style = (parsed->style & ~static_cast<uint32_t>(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU |
                                                          DS_MODALFRAME | WS_VISIBLE)) |
                  WS_CHILD | (style & ~static_cast<DWORD>(CBRS_ALL));
  parsed->ex_style &= ~static_cast<uint32_t>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE);
  const std::vector<WORD> words = zyl::mfc::WriteDialogTemplate(*parsed);
  gCreating = this;
  HWND hwnd = ::CreateDialogIndirectParamA(instance, zyl::mfc::AsTemplate(words), parent->m_hWnd, &DialogBarProc, 0);
  gCreating = nullptr;
  if (hwnd == nullptr || m_hWnd != hwnd) {
    if (hwnd != nullptr) ::DestroyWindow(hwnd);
    return FALSE;
  }
  zyl::mfc::ApplyDlgInit(m_hWnd, instance, templateName);
  ::SetWindowLongA(m_hWnd, GWL_ID, static_cast<LONG>(id));
  CRect rect;
  GetWindowRect(&rect);
  m_sizeDefault = rect.Size();
  if (CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent)) {
    frame->AddControlBar(this);
    frame->DelayRecalcLayout();
  }
  // Shown whatever the template says; the frame's layout gives it its place.
  ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  CSize size = m_sizeDefault;
  (void)stretch;
  (void)horizontal;
  return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CDialogBarCmdUI state;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
    state.m_pOther = CWnd::FromHandle(child);
    // Static texts and ids outside the command range are left alone.
    const bool statics = (state.m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_STATIC) != 0;
    state.DoUpdate(target, disableIfNoHandler && !statics && state.m_nID != 0 && state.m_nID < 0xF000);
  }
}

BOOL CDialogBar::PreTranslateMessage(MSG* msg) {
  if (CControlBar::PreTranslateMessage(msg)) return TRUE;
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && msg->message != WM_CHAR)
    return (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)) && ::IsDialogMessageA(m_hWnd, msg);
  return FALSE;
}
