/*
 * Builds and runs the MDI client window inside the main frame and mediates between it and the
 * document frames. CreateClient must run first: it stores m_hWndMDIClient, and until then
 * MDIGetActive returns null and the frame handles commands, keys and titles alone. Afterwards the
 * active document frame is asked for afresh on each use, is offered commands and accelerators
 * first, and supplies the title. Menu changes go through the client so that it can keep its window
 * list in the right pop-up.
 */
#include "mfc/CMDIFrameWnd.h"

#include "mfc/CDocument.h"
#include "mfc/CMenu.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
#include "safe_handle.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) {
  return CreateClient(cs, nullptr);
}

namespace {

// The pop-up of `menu` that holds the window commands (cascade, tile ...): where the
// client lists the document windows.
HMENU WindowPopupOf(HMENU menu) {
  constexpr UINT kFirstWindowCommand = 0xE130, kLastWindowCommand = 0xE13F;
  if (menu == nullptr) return nullptr;
  // Pop-ups are tried from right to left, so the rightmost one holding a window command wins. Only
  // direct items count: a nested pop-up reports the id 0xFFFFFFFF, which is out of range.
  for (int index = ::GetMenuItemCount(menu) - 1; index >= 0; --index) {
    HMENU popup = ::GetSubMenu(menu, index);
    if (popup == nullptr) continue;
    for (int item = 0; item < ::GetMenuItemCount(popup); ++item) {
      const UINT id = ::GetMenuItemID(popup, item);
      if (id >= kFirstWindowCommand && id <= kLastWindowCommand) return popup;
    }
  }
  return nullptr;
}

}  // namespace

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* windowMenu) {
  CLIENTCREATESTRUCT client{};
  // Without a windowMenu the frame's own menu is searched, so that menu has to be on the window by
  // now.
  client.hWindowMenu = windowMenu != nullptr ? windowMenu->GetSafeHmenu() : WindowPopupOf(::GetMenu(m_hWnd));
  client.idFirstChild = 0xFF00;  // AFX_IDM_FIRST_MDICHILD
  // Created with no size; RecalcLayout later gives it its place.
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                      AfxGetInstanceHandle(), &client);
  return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (maximized != nullptr) *maximized = FALSE;
  if (m_hWndMDIClient == nullptr) return nullptr;
  HWND active = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
  return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
  if (m_hWndMDIClient != nullptr)
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(zyl::mfc::SafeHwndOf(child)), 0);
}

void CMDIFrameWnd::MDINext() {
  if (m_hWndMDIClient != nullptr) ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU alternate) {
  HMENU menu = alternate != nullptr ? alternate : m_hMenuDefault;
  if (menu == nullptr) return;
  // A null menu in WM_MDISETMENU leaves the menu bar as it is, so an unchanged menu only has its
  // window list pop-up set again.
  if (m_hWndMDIClient != nullptr)
    ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(::GetMenu(m_hWnd) != menu ? menu : nullptr),
                   reinterpret_cast<LPARAM>(WindowPopupOf(menu)));
  else if (::GetMenu(m_hWnd) != menu)
    ::SetMenu(m_hWnd, menu);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child != nullptr ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  CMDIChildWnd* child = MDIGetActive();
  if (child != nullptr && child->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  m_nIdleFlags &= ~idleTitle;
  CMDIChildWnd* child = MDIGetActive();
  CDocument* document = child != nullptr ? child->GetActiveDocument() : nullptr;
  UpdateFrameTitleForDocument(addToTitle && document != nullptr ? static_cast<LPCSTR>(document->GetTitle()) : nullptr);
}

void CMDIFrameWnd::RecalcLayout(BOOL) {
  // Moving the bars and the client can ask for another layout; the flag drops such nested
  // requests.
  if (m_hWnd == nullptr || m_bInRecalcLayout) return;
  m_bInRecalcLayout = true;
  m_nIdleFlags &= ~idleLayout;
  CRect rect;
  GetClientRect(&rect);
  RepositionBars(rect);
  // Must follow RepositionBars, since the client takes rect as that call leaves it.
  if (m_hWndMDIClient != nullptr)
    ::MoveWindow(m_hWndMDIClient, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  m_bInRecalcLayout = false;
}

// The document frame's keys are tried before the frame's own. Their commands are still sent to
// this window, whose OnCmdMsg offers them to the document frame first.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    CMDIChildWnd* child = MDIGetActive();
    if (child != nullptr && child->m_hAccelTable != nullptr &&
        ::TranslateAcceleratorA(m_hWnd, child->m_hAccelTable, msg))
      return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (*GetSuperWndProcAddr() != nullptr) return CFrameWnd::DefWindowProc(message, wParam, lParam);
  // DefFrameProc needs the client handle too, which is still null for messages that arrive before
  // CreateClient.
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}
