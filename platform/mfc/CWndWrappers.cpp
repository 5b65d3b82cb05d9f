// The plain window calls, as members of the window's object.
#include <algorithm>
#include <vector>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "safe_handle.h"

namespace {

// Gives a window object the Win32 window calls as members, nearly all of them handing m_hWnd to
// the system function of the same name. The leading :: is needed, as a plain name inside a member
// would find the member itself. Window handles that come back as objects pass through Wrap, and
// text goes through the ANSI calls. Logic of their own is found mainly in the walk over
// descendants, the style change, the text readers and the centring.
CWnd* Wrap(HWND hwnd) { return CWnd::FromHandle(hwnd); }

}  // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

// Returns before the message is handled, so whatever lParam points at must outlive this call;
// SendMessage comes back only after the handler has run.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

namespace {

// Depth first: a child gets the message before its own children do, and the parent itself gets
// none. The handles are gathered before anything is sent, because a handler may destroy or reorder
// windows and so upset a walk along live siblings.
void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children) {
    if (!IsWindow(child)) continue;  // gone while an earlier one handled the message
    ::SendMessageA(child, message, wParam, lParam);
    // If the child destroyed itself over the message, GetWindow finds no children for it and the
    // recursion ends there.
    if (deep) SendToDescendants(child, message, wParam, lParam, TRUE);
  }
}

}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  SendToDescendants(m_hWnd, message, wParam, lParam, deep);
}

// With no such control the send fails and gives 0, which looks the same as a handler's answer of
// 0.
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageA(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

// Using an id again on this window replaces its timer. With a null proc the ticks arrive as
// WM_TIMER.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

CWnd* CWnd::GetDlgItem(int id) const { return Wrap(::GetDlgItem(m_hWnd, id)); }

// Yields the bare handle without making an object, and writes null when there is no such control.
void CWnd::GetDlgItem(int id, HWND* hwnd) const { *hwnd = ::GetDlgItem(m_hWnd, id); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongPtrA(m_hWnd, GWLP_ID, id)); }

// For a pop-up window the system answers with the owner here, while GetOwner gives null for a
// child window.
CWnd* CWnd::GetParent() const { return Wrap(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* newParent) { return Wrap(::SetParent(m_hWnd, zyl::mfc::SafeHwndOf(newParent))); }

CWnd* CWnd::GetOwner() const { return Wrap(::GetWindow(m_hWnd, GW_OWNER)); }

// Climbs until a window has no parent. As ::GetParent also steps from a pop-up to its owner, a
// button in an owned dialog leads through the dialog to the owner's frame.
CWnd* CWnd::GetTopLevelParent() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND top = m_hWnd;
  for (HWND parent; (parent = ::GetParent(top)) != nullptr;) top = parent;
  return Wrap(top);
}

CWnd* CWnd::GetWindow(UINT relation) const { return Wrap(::GetWindow(m_hWnd, relation)); }

CWnd* CWnd::GetTopWindow() const { return Wrap(::GetTopWindow(m_hWnd)); }

BOOL CWnd::IsChild(const CWnd* wnd) const { return ::IsChild(m_hWnd, zyl::mfc::SafeHwndOf(wnd)); }

CWnd* PASCAL CWnd::GetDesktopWindow() { return Wrap(::GetDesktopWindow()); }

// The result tells whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// Nonzero means the window was disabled before the call.
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return Wrap(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return Wrap(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return Wrap(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return Wrap(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return Wrap(::GetForegroundWindow()); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::SetCapture() { return Wrap(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return Wrap(::GetCapture()); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Bits are removed first and then added, so a bit in both masks ends up set: style 5, remove 1,
// add 2 gives 6. FALSE means the bits were already right, and then the SetWindowPos step is
// skipped too, whatever the flags.
BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, index));
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongA(hwnd, index, static_cast<LONG>(changed));
  // A change to frame styles shows only once the frame is recalculated, so callers pass
  // SWP_FRAMECHANGED for that.
  if (flags != 0)
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) { return ModifyLong(m_hWnd, GWL_STYLE, remove, add, flags); }

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }

int CWnd::GetWindowText(LPSTR text, int maxCount) const { return ::GetWindowTextA(m_hWnd, text, maxCount); }

// The buffer holds length characters plus the terminator, hence length + 1 in the read. The
// reported length may exceed the real one, so the string is cut to what was copied.
void CWnd::GetWindowText(CString& text) const {
  int length = ::GetWindowTextLengthA(m_hWnd);
  char* buffer = text.GetBuffer(length);
  int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
  text.ReleaseBuffer(std::max(copied, 0));
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

// A null font makes the control go back to the system font.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->GetSafeHandle() : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// A null insertAfter equals HWND_TOP, so the window goes to the top of the Z order unless flags
// hold SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
// A RECT is laid out as two POINTs, so both corners are converted in one call; null stands for the
// screen.
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
  ::MapWindowPoints(m_hWnd, zyl::mfc::SafeHwndOf(to), points, count);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const {
  ::MapWindowPoints(m_hWnd, zyl::mfc::SafeHwndOf(to), reinterpret_cast<LPPOINT>(rect), 2);
}

// A child is centred in its parent's client area, in the parent's coordinates, and alternateOwner
// is ignored. Other windows are centred over their owner in screen coordinates, within the work
// area.
void CWnd::CenterWindow(CWnd* alternateOwner) {
  const DWORD style = GetStyle();
  CRect area;
  CRect center;
  if (style & WS_CHILD) {
    HWND parent = ::GetParent(m_hWnd);
    ::GetClientRect(parent, &area);
    center = area;
  } else {
    HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // Lifts a control or other child to its top-level window, so the centring is over the whole
    // frame.
    if (owner != nullptr) owner = ::GetAncestor(owner, GA_ROOT);
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
      area.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // A hidden or minimized owner has no useful place on screen, so the work area serves instead.
    if (owner != nullptr && owner != m_hWnd && ::IsWindowVisible(owner) && !::IsIconic(owner))
      ::GetWindowRect(owner, &center);
    else
      center = area;
  }
  CRect window;
  ::GetWindowRect(m_hWnd, &window);
  if (style & WS_CHILD) ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&window), 2);
  // With a centre span of 100 to 500 and a width of 200, left is 300 - 100 = 200.
  int left = (center.left + center.right) / 2 - window.Width() / 2;
  int top = (center.top + center.bottom) / 2 - window.Height() / 2;
  // Keep it inside the area, its top-left corner winning when it is too big.
  left = std::max<int>(std::min<int>(left, area.right - window.Width()), area.left);
  // The lower bound is applied last, so it wins: height 900 centred in 0 to 700 gives -100, then
  // -200, then 0.
  top = std::max<int>(std::min<int>(top, area.bottom - window.Height()), area.top);
  ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return Wrap(::ChildWindowFromPoint(m_hWnd, point)); }

// Takes screen coordinates, whereas ChildWindowFromPoint takes client ones.
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return Wrap(::WindowFromPoint(point)); }

// A null rectangle marks the whole client area; painting waits for WM_PAINT, which UpdateWindow
// forces at once.
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::InvalidateRgn(CRgn* region, BOOL erase) {
  ::InvalidateRgn(m_hWnd, region != nullptr ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr, erase);
}
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags) {
  return ::RedrawWindow(m_hWnd, rect, region != nullptr ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr, flags);
}

// Turning redraw back on doesn't repaint what changed meanwhile; invalidate the window afterwards.
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }

// Pair each call, and each GetWindowDC, with ReleaseDC on this same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc != nullptr ? ::ReleaseDC(m_hWnd, dc->GetSafeHdc()) : 0; }

void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, LPSTR text, int maxCount) const {
  return static_cast<int>(::GetDlgItemTextA(m_hWnd, id, text, maxCount));
}

// Emptied first, so a missing control leaves an empty string and a result of 0. Otherwise the text
// is read as in GetWindowText.
int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  HWND item = ::GetDlgItem(m_hWnd, id);
  if (item == nullptr) return 0;
  int length = ::GetWindowTextLengthA(item);
  char* buffer = text.GetBuffer(length);
  int copied = ::GetWindowTextA(item, buffer, length + 1);
  text.ReleaseBuffer(std::max(copied, 0));
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }

// An untranslatable text also gives 0; only translated tells it from a real zero.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

// Tries each id from firstId through lastId, so the group needs consecutive ids. For 1001 to 1003
// with the second checked it returns 1002; 0 means none is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return Wrap(::GetNextDlgTabItem(m_hWnd, zyl::mfc::SafeHwndOf(control), previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return Wrap(::GetNextDlgGroupItem(m_hWnd, zyl::mfc::SafeHwndOf(control), previous));
}

// A null caption would make the system title the box "Error", so the application's name takes its
// place.
int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}
