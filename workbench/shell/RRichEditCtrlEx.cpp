/*
 * Adjusts a rich-edit control through four message handlers, each of which looks at the behaviour
 * bits and otherwise falls through to the base class. The parent's colour is picked up at erase
 * time, so a change of the dialog's brush is followed at the next erase.
 */
#include "RRichEditCtrlEx.h"

#include "mfc/CDC.h"
#include "win/commctrl.h"

BEGIN_MESSAGE_MAP(RRichEditCtrlEx, CRichEditCtrl)
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL RRichEditCtrlEx::OnEraseBkgnd(CDC* dc) {
  if ((m_Behaviour & kParentBackground) && GetParent()) {
    // The parent is asked as if its own dialog background were being painted, and answers with the
    // brush it would use.
    auto brush = reinterpret_cast<HBRUSH>(
        GetParent()->SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                 reinterpret_cast<LPARAM>(GetParent()->m_hWnd)));
    LOGBRUSH info{};
    // Only a solid brush has a single colour to hand on; a patterned brush, or none, selects the
    // system background.
    const bool solid = brush && ::GetObject(brush, sizeof info, &info) == sizeof info && info.lbStyle == BS_SOLID;
    // Setting the colour repaints the control: only a change is set, or erasing never ends.
    const int64_t background = solid ? static_cast<int64_t>(info.lbColor) : kSystemBackground;
    // The initial kNotSet equals neither a colour nor kSystemBackground, so the first erase always
    // sets the background.
    if (background != m_Background) {
      m_Background = background;
      if (solid)
        SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(info.lbColor));
      else
        SendMessage(EM_SETBKGNDCOLOR, 1, 0);
    }
  }
  return CRichEditCtrl::OnEraseBkgnd(dc);
}

void RRichEditCtrlEx::OnSetFocus(CWnd* oldWnd) {
  if ((m_Behaviour & kDisplayOnly) && GetParent()) {
    // The focus is passed on at once and the base class never hears of it.
    GetParent()->SetFocus();
    return;
  }
  CRichEditCtrl::OnSetFocus(oldWnd);
}

BOOL RRichEditCtrlEx::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_Behaviour & kDisplayOnly) {
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CRichEditCtrl::OnSetCursor(wnd, hitTest, message);
}

void RRichEditCtrlEx::OnLButtonDblClk(UINT flags, CPoint point) {
  if (m_Behaviour & kDisplayOnly) return;
  CRichEditCtrl::OnLButtonDblClk(flags, point);
}
