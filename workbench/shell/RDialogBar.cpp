/*
 * Gives dialog bars their shared behaviour: one lit button at a time, delayed help in the frame's
 * status line, popup menus, and commands sent to the main window. Lighting a button starts a wait
 * timer; if it fires over a control, that control's id selects the status message and a check
 * timer watches for the mouse leaving. Menus are copied from loaded resources, which are then
 * destroyed. A counter marks commands being sent, and the bar handles no command while it is above
 * zero.
 */
#include "RDialogBar.h"

#include "RDocument.h"
#include "RFlyoverButton.h"
#include "RMainframe.h"
#include "RStandaloneDocument.h"
#include "mfc/CWinApp.h"
#include "mfc/FrameIds.h"

namespace {

// Copies every item of `source` into `target`; a submenu becomes a new popup holding
// copies of its items.
void CopyMenuItems(HMENU target, HMENU source) {
  const int count = ::GetMenuItemCount(source);
  for (int position = 0; position < count; ++position) {
    char text[257] = {};
    const UINT id = ::GetMenuItemID(source, position);
    // GetMenuItemID gives 0 for a separator and -1 for a submenu; a submenu has no id to look up,
    // so its text is read by position.
    if (id == 0) {
      ::AppendMenuA(target, MF_SEPARATOR, 0, nullptr);
    } else if (id == static_cast<UINT>(-1)) {
      HMENU sub = ::GetSubMenu(source, position);
      if (!sub) continue;
      HMENU copy = ::CreatePopupMenu();
      CopyMenuItems(copy, sub);
      ::GetMenuStringA(source, position, text, 256, MF_BYPOSITION);
      ::AppendMenuA(target, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(copy), text);
    } else {
      ::GetMenuStringA(source, id, text, 256, MF_BYCOMMAND);
      ::AppendMenuA(target, MF_STRING, id, text);
    }
  }
}

}  // namespace

HMENU RDialogBar::PopupItemsOf(HMENU loaded) {
  // A resource whose one entry is a submenu is unwrapped; one with two top entries comes back as
  // it is.
  if (::GetMenuItemCount(loaded) == 1 && ::GetMenuItemID(loaded, 0) == static_cast<UINT>(-1))
    if (HMENU popup = ::GetSubMenu(loaded, 0)) return popup;
  return loaded;
}

BEGIN_MESSAGE_MAP(RDialogBar, CDialogBar)
  ON_MESSAGE(kFlyoverButtonMessage, &RDialogBar::OnFlyoverMessage)
  ON_WM_TIMER()
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

int RDialogBar::SetFlyoverButton(RFlyoverButton* button, int on) {
  if (!button) return 1;
  if (on) {
    // Putting out the old light first keeps at most one button lit. Setting a timer that already
    // runs restarts it, so moving on to another button begins the wait again.
    ClearFlyoverButton();
    m_pFlyoverButton = button;
    SetTimer(ID_TIMER_WAIT, kFlyByDelayMs, nullptr);
  } else {
    ClearFlyoverButton();
  }
  return 1;
}

LRESULT RDialogBar::OnFlyoverMessage(WPARAM wParam, LPARAM lParam) {
  // The framework's buttons send their window; a window of no flyover button is none.
  auto* button = dynamic_cast<RFlyoverButton*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
  return SetFlyoverButton(button, static_cast<int>(lParam));
}

void RDialogBar::ClearFlyoverButton() {
  if (!m_pFlyoverButton) return;
  m_pFlyoverButton->SetHighlight(false);
  if (m_pFlyoverButton->GetSafeHwnd()) m_pFlyoverButton->Invalidate(TRUE);
  m_pFlyoverButton = nullptr;
}

INT_PTR RDialogBar::OnToolHitTest(CPoint point, TOOLINFO* info) const {
  if (info) info->cbSize = 44;
  HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
  if (!child || child == m_hWnd) return -1;
  const int id = ::GetDlgCtrlID(child);
  if (info) {
    info->hwnd = m_hWnd;
    // TTF_IDISHWND says that uId is a window handle; the control's id is passed back as the return
    // value instead.
    info->uId = reinterpret_cast<UINT_PTR>(child);
    info->uFlags |= TTF_IDISHWND;
  }
  return id;
}

void RDialogBar::SetStatusText(int id) {
  CFrameWnd* frame = GetDockingFrame();
  if (!frame) return;
  if (id == -1)
    frame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  else
    frame->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(id));
}

void RDialogBar::OnTimer(UINT_PTR id) {
  if (id != ID_TIMER_WAIT && id != ID_TIMER_CHECK) return CDialogBar::OnTimer(id);
  // While the left button is down nothing changes and the timers keep running, so the test is made
  // again at the next tick.
  if (::GetKeyState(VK_LBUTTON) < 0) return;
  POINT cursor;
  ::GetCursorPos(&cursor);
  CPoint client = cursor;
  ScreenToClient(&client);
  INT_PTR hit = OnToolHitTest(client, nullptr);
  HWND top = ::GetAncestor(m_hWnd, GA_ROOT);
  HWND under = ::WindowFromPoint(cursor);
  const bool overBar = under == m_hWnd || ::IsChild(m_hWnd, under);
  // A control under the cursor counts just when the bar's top-level window is enabled and active
  // and no other window covers the point.
  if (!top || !::IsWindowEnabled(top) || ::GetActiveWindow() != top || !overBar) hit = -1;
  if (hit == -1) {
    m_LastStatus = -1;
    KillTimer(ID_TIMER_CHECK);
    SetStatusText(-1);
  }
  if (id == ID_TIMER_WAIT) {
    // The wait fires once; over a control it hands on to the check timer, which stops itself and
    // restores the idle message once the mouse has left.
    KillTimer(ID_TIMER_WAIT);
    if (hit != -1) {
      m_LastStatus = static_cast<int>(hit);
      SetStatusText(static_cast<int>(hit));
      SetTimer(ID_TIMER_CHECK, kFlyByDelayMs, nullptr);
    }
  }
}

LRESULT RDialogBar::OnNcHitTest(CPoint point) {
  CRect window;
  GetWindowRect(&window);
  if (window.PtInRect(point)) ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  return CDialogBar::OnNcHitTest(point);
}

void RDialogBar::BuildPopupMenu(CMenu& menu, UINT menuId) {
  // A menu already built is kept whatever menuId is passed, so one CMenu serves one resource;
  // m_PopupMenu keeps the first id that ShowPopupMenu gets.
  if (menu.GetSafeHmenu()) return;
  menu.CreatePopupMenu();
  CMenu loaded;
  if (!loaded.LoadMenu(menuId)) return;
  CopyMenuItems(menu, PopupItemsOf(loaded));
  loaded.DestroyMenu();
}

void RDialogBar::ShowPopupMenu(UINT controlId, UINT menuId) {
  BuildPopupMenu(m_PopupMenu, menuId);
  CWnd* control = GetDlgItem(static_cast<int>(controlId));
  if (!control) return;
  CRect rect;
  control->GetWindowRect(&rect);
  m_PopupMenu.TrackPopupMenu(0, rect.right, rect.top, AfxGetMainWnd());
}

RView* RDialogBar::GetActiveView() {
  auto* frame = dynamic_cast<RMainframe*>(AfxGetMainWnd());
  if (!frame) return nullptr;
  RStandaloneDocument* document = frame->GetActiveStandaloneDocument();
  return document ? document->GetActiveView() : nullptr;
}

void RDialogBar::SendCommandToMainWindow(UINT id) {
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return;
  // A count and not a flag, so that a command which sends another stays marked until the outer
  // send returns; the catch lowers it when a handler throws.
  ++m_SendingCommands;
  try {
    main->SendMessage(WM_COMMAND, id, 0);
  } catch (...) {
    --m_SendingCommands;
    throw;
  }
  --m_SendingCommands;
}

BOOL RDialogBar::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  // FALSE reports the command as not handled here, so the routing can go on to its next target.
  if (m_SendingCommands > 0 && code == CN_COMMAND) return FALSE;
  return CDialogBar::OnCmdMsg(id, code, extra, handlerInfo);
}
