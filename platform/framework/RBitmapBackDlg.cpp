/*
 * Gives a dialog a tiled bitmap background and its static texts a label font. OnInitDialog loads
 * both, OnEraseBkgnd paints the tiles, and OnCtlColor keeps static controls from covering them.
 * Without a bitmap the painting falls back to CDialog.
 */
#include "RBitmapBackDlg.h"

#include <strings.h>

#include "RLabelFont.h"
#include "mfc/CDC.h"

BEGIN_MESSAGE_MAP(RBitmapBackDlg, CDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

RBitmapBackDlg::RBitmapBackDlg(UINT templateId, UINT backgroundId, CWnd* parent)
    : CDialog(templateId, parent), m_BackgroundId(backgroundId) {}

BOOL RBitmapBackDlg::OnInitDialog() {
  // Id 0 stands for a dialog without a background.
  if (m_BackgroundId != 0) m_Background.LoadBitmap(m_BackgroundId);
  if (framework::CreateLabelFont(m_LabelFont)) {
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char className[16] = {};
      ::GetClassNameA(child, className, sizeof className);
      // WM_SETFONT does not hand the font over to the control, so m_LabelFont is a member and has
      // to outlive the controls that use it.
      if (strcasecmp(className, "Static") == 0) ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(m_LabelFont.GetSafeHandle()), TRUE);
    }
  }
  return CDialog::OnInitDialog();
}

BOOL RBitmapBackDlg::OnEraseBkgnd(CDC* dc) {
  if (m_Background.GetSafeHandle() == nullptr) return CDialog::OnEraseBkgnd(dc);
  BITMAP info{};
  m_Background.GetBitmap(&info);
  // Also protects the loops below, which would never end with a step of zero.
  if (info.bmWidth <= 0 || info.bmHeight <= 0) return CDialog::OnEraseBkgnd(dc);
  CRect client;
  GetClientRect(&client);
  HDC memory = ::CreateCompatibleDC(dc->GetSafeHdc());
  HGDIOBJ old = ::SelectObject(memory, m_Background.GetSafeHandle());
  // Tiles start at the top left. A client area 250 pixels wide and a bitmap of 100 give columns at
  // 0, 100 and 200, the last one clipped by the window.
  for (int y = 0; y < client.bottom; y += info.bmHeight) {
    for (int x = 0; x < client.right; x += info.bmWidth) {
      ::BitBlt(dc->GetSafeHdc(), x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    }
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // Tells Windows that the background is done, so that it does not erase it again.
  return TRUE;
}

HBRUSH RBitmapBackDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor != CTLCOLOR_STATIC || m_Background.GetSafeHandle() == nullptr) return CDialog::OnCtlColor(dc, wnd, ctlColor);
  dc->SetBkMode(TRANSPARENT);
  // A hollow brush leaves the tiles visible behind the text. Stock objects need no deletion.
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
