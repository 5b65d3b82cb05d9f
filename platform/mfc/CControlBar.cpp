/*
 * Gives tool bars, status bars and the like their place along a frame's edge, their borders,
 * command updates and fly-by help. A bar registers with its parent frame on creation. For a
 * layout, each bar gets WM_SIZEPARENT, cuts its strip from the shared rectangle and leaves the
 * rest to the next, so the order of the bars decides the look. m_dwStyle holds the edge and border
 * bits; m_pDockSite is the frame that layout requests and prompts go to.
 */
#include "mfc/CControlBar.h"

#include <algorithm>

#include "mfc/CDC.h"
#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUIMessage)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The bar's own style bits are the low word and the tool-tip and fly-by bits; the
// window keeps the rest.
constexpr DWORD kWindowStyleMask = ~static_cast<DWORD>(CBRS_ALL);
constexpr UINT kFlyByCheckMs = 200;

// A bar's owner is its parent unless it was given another.
CWnd* OwnerOf(const CWnd* bar) {
  CWnd* owner = bar->GetOwner();
  return owner != nullptr ? owner : bar->GetParent();
}

}  // namespace

CControlBar::~CControlBar() {
  // Takes the bar off the frame's list while the object still exists.
  if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(LPCSTR className, DWORD style, CWnd* parent, UINT id) {
  // Set before the window is created, since messages during creation may already ask for the
  // style.
  m_dwStyle = style & CBRS_ALL;
  CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, parent);
  if (!CWnd::CreateEx(0, className, nullptr, (style & kWindowStyleMask) | WS_CHILD, CRect(0, 0, 0, 0), parent, id))
    return FALSE;
  // A parent that is no frame is allowed; the bar is then not registered. In a frame, the empty
  // start rectangle gets its real size at the delayed layout.
  if (frame != nullptr) {
    frame->AddControlBar(this);
    frame->DelayRecalcLayout();
  }
  return TRUE;
}

void CControlBar::SetBarStyle(DWORD style) {
  // Compared after masking, so a change in window bits alone causes no layout.
  if (m_dwStyle == (style & CBRS_ALL)) return;
  m_dwStyle = style & CBRS_ALL;
  if (m_pDockSite != nullptr) m_pDockSite->DelayRecalcLayout();
  if (m_hWnd != nullptr) Invalidate();
}

BOOL CControlBar::IsVisible() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }

CSize CControlBar::CalcFixedLayout(BOOL, BOOL horizontal) {
  // Only the borders count here, 2 pixels for each edge: top and bottom together give a cy of 4.
  // DrawBorders must use the same width.
  CSize size;
  if (m_dwStyle & CBRS_BORDER_TOP) size.cy += 2;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) size.cy += 2;
  if (m_dwStyle & CBRS_BORDER_LEFT) size.cx += 2;
  if (m_dwStyle & CBRS_BORDER_RIGHT) size.cx += 2;
  (void)horizontal;
  return size;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // A hidden bar leaves the rectangle untouched, so the next bar gets its room.
  if (layout == nullptr || !IsVisible()) return 0;
  RECT& r = layout->rect;
  const CSize size = CalcFixedLayout(layout->bStretch, IsHorizontal());
  CRect place = r;
  if (m_dwStyle & CBRS_ALIGN_TOP) {
    // With r from 0 to 400 and a height of 28, the bar gets 0 to 28 and r then starts at 28. The
    // limit keeps a bar that is too tall within the room left.
    place.bottom = std::min(r.top + size.cy, r.bottom);
    r.top = place.bottom;
  } else if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
    place.top = std::max(r.bottom - size.cy, r.top);
    r.bottom = place.top;
  } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
    place.right = std::min(r.left + size.cx, r.right);
    r.left = place.right;
  } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
    place.left = std::max(r.right - size.cx, r.left);
    r.right = place.left;
  } else {
    return 0;  // a bar without an edge takes no room
  }
  CRect current;
  GetWindowRect(&current);
  // The window rectangle is in screen coordinates, while place is in the parent's; only after this
  // can they be compared. An unchanged bar is not moved, which saves a repaint.
  GetParent()->ScreenToClient(&current);
  if (current != place) MoveWindow(&place, TRUE);
  return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM) {
  if (!IsVisible()) return 0;
  // A frame that owns the bar gets the updates; with any other owner, the frame around the bar
  // does.
  CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, OwnerOf(this));
  if (target == nullptr) target = AfxGetParentFrame(this);
  if (target != nullptr) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

// Each edge is a shadow line and a light line, and rect shrinks by 2 after each. The side edges
// thus fit between top and bottom, and the caller is left with the inner area.
void CControlBar::DrawBorders(CDC* dc, CRect& rect) {
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
  if (m_dwStyle & CBRS_BORDER_TOP) {
    dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
    dc->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
    rect.top += 2;
  }
  if (m_dwStyle & CBRS_BORDER_BOTTOM) {
    dc->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
    dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, light);
    rect.bottom -= 2;
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) {
    dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
    dc->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
    rect.left += 2;
  }
  if (m_dwStyle & CBRS_BORDER_RIGHT) {
    dc->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
    dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), light);
    rect.right -= 2;
  }
}

BOOL CControlBar::OnEraseBkgnd(CDC* dc) {
  CRect rect;
  GetClientRect(&rect);
  dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
  // The borders must follow the fill, which covers the whole client area.
  DrawBorders(dc, rect);
  return TRUE;
}

BOOL CControlBar::PreTranslateMessage(MSG* msg) {
  // Fly-by help: the prompt of the control under the mouse shows in the status bar
  // until the mouse leaves the bar.
  if ((m_dwStyle & CBRS_FLYBY) && msg->message == WM_MOUSEMOVE && m_pDockSite != nullptr &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
    // Climbs to the bar's direct child, so the edit field inside a combo box counts as the combo
    // box. Over the bar itself the climb ends at null, and the id is 0.
    HWND control = msg->hwnd;
    while (control != nullptr && ::GetParent(control) != m_hWnd) control = ::GetParent(control);
    const UINT id = control != nullptr ? static_cast<UINT>(::GetDlgCtrlID(control)) : 0;
    // Mouse moves come in streams; only a change of control sets a new prompt.
    if (id != m_nFlyById) {
      m_nFlyById = id;
      if (id != 0) m_pDockSite->SetMessageText(id);
      else m_pDockSite->SetMessageText(AFX_IDS_IDLEMESSAGE);
      // Leaving the bar sends it no further mouse moves, so a timer watches the cursor. Setting
      // the same id again restarts the running timer.
      SetTimer(ID_TIMER_CHECK, kFlyByCheckMs, nullptr);
    }
  }
  return CWnd::PreTranslateMessage(msg);
}

void CControlBar::OnTimer(UINT_PTR id) {
  if (id != ID_TIMER_CHECK && id != ID_TIMER_WAIT) return CWnd::OnTimer(id);
  POINT cursor;
  ::GetCursorPos(&cursor);
  CRect bar;
  GetWindowRect(&bar);
  // While the cursor is over the visible bar the timer keeps running and the prompt stays.
  if (bar.PtInRect(cursor) && IsVisible()) return;
  KillTimer(ID_TIMER_CHECK);
  if (m_nFlyById != 0 && m_pDockSite != nullptr) m_pDockSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  // Forgets the control, so that coming back to it shows its prompt again.
  m_nFlyById = 0;
}

void CControlBar::OnDestroy() {
  KillTimer(ID_TIMER_CHECK);
  if (m_pDockSite != nullptr) {
    // Kept in a local so that the layout request still reaches the frame if removal clears the
    // member.
    CFrameWnd* frame = m_pDockSite;
    frame->RemoveControlBar(this);
    frame->DelayRecalcLayout();
  }
  CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
  // Nothing may touch the object after this, so it has to be the last step. Without m_bAutoDelete
  // the bar's owner frees it.
  if (m_bAutoDelete) delete this;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
      LRESULT result = 0;
      // The bar's own handlers come first. What they leave goes on to the owner, so a button on
      // the bar acts as if it sat in the frame; without an owner window the default handling
      // applies.
      if (OnWndMsg(message, wParam, lParam, &result)) return result;
      CWnd* owner = OwnerOf(this);
      if (owner != nullptr && owner->m_hWnd != nullptr) return owner->SendMessage(message, wParam, lParam);
      return DefWindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
