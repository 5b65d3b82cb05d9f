#include "mfc/CMDIFrameWnd.h"

#include "frame_strings.h"
#include "mfc/CDocTemplate.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
#include "win/resource.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Document frames lie over one another: a frame below never paints over the one on top.
  cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
  cs.dwExStyle |= WS_EX_MDICHILD;
  return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context) {
  if (parent == nullptr) parent = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  if (parent == nullptr || parent->m_hWndMDIClient == nullptr) return FALSE;
  m_strTitle = title != nullptr ? title : "";
  const bool byDefault = rect.left == CW_USEDEFAULT;
  CRect area;
  ::GetClientRect(parent->m_hWndMDIClient, &area);
  // Document frames fill the client: there is one visible at a time, on top.
  const int x = byDefault ? 0 : rect.left, y = byDefault ? 0 : rect.top;
  const int cx = byDefault ? area.Width() : rect.right - rect.left;
  const int cy = byDefault ? area.Height() : rect.bottom - rect.top;
  if (!CreateEx(0, className, m_strTitle, (style | WS_CHILD) & ~WS_VISIBLE, x, y, cx, cy, parent->m_hWndMDIClient,
                nullptr, context))
    return FALSE;
  // A hidden frame becomes the active one when ActivateFrame shows it.
  if (style & WS_VISIBLE) {
    ShowWindow(SW_SHOW);
    MDIActivate();
  }
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resourceId;
  CString strings;
  strings.LoadString(resourceId);
  const LPCSTR name = MAKEINTRESOURCEA(resourceId);
  if (m_hAccelTable == nullptr) m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
  if (context != nullptr && context->m_pNewDocTemplate != nullptr)
    m_hMenuShared = context->m_pNewDocTemplate->m_hMenuShared;
  if (!Create(nullptr, zyl::mfc::StringField(strings, 0), style, rectDefault, DYNAMIC_DOWNCAST(CMDIFrameWnd, parent),
              context))
    return FALSE;
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(client != nullptr ? ::GetParent(client) : nullptr));
}

void CMDIChildWnd::MDIActivate() {
  HWND client = ::GetParent(m_hWnd);
  if (client != nullptr) ::SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy() {
  HWND client = ::GetParent(m_hWnd);
  if (client != nullptr) ::SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // Through the client, so that the next document frame becomes the active one.
  HWND client = ::GetParent(m_hWnd);
  if (client != nullptr && (::GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
    MDIDestroy();
    return TRUE;
  }
  return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == -1) cmdShow = SW_SHOW;
  ShowWindow(cmdShow);
  MDIActivate();
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->ActivateFrame(-1);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  m_nIdleFlags &= ~idleTitle;
  CDocument* document = GetActiveDocument();
  CString title = addToTitle && document != nullptr ? document->GetTitle() : m_strTitle;
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(TRUE);
}

// The menu changes before the gaining view hears of it and after the losing one did, so
// that what a view puts into the menu goes into its own document's menu.
void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd* activated, CWnd*) {
  const bool gaining = activate && activated == this;
  CMDIFrameWnd* frame = GetMDIFrame();
  if (gaining && frame != nullptr) frame->OnUpdateFrameMenu(m_hMenuShared);
  if (m_pViewActive != nullptr) m_pViewActive->OnActivateView(gaining, m_pViewActive, m_pViewActive);
  if (frame == nullptr) return;
  if (!gaining && activated == nullptr) frame->OnUpdateFrameMenu(nullptr);
  frame->DelayUpdateFrameTitle();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg) {
  // Accelerators belong to the main frame, which tries the document frame's too.
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return CFrameWnd::DefWindowProc(message, wParam, lParam);
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}
