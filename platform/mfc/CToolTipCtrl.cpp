/*
 * Wraps the Win32 tooltip control, which shows texts for "tools": whole windows or rectangles
 * within them. Methods that address a tool first let FillInToolInfo build its identity from a
 * window and an id, then send a TTM_ message. The control finds a tool by that pair, so later
 * calls must pass the same window and id as the registration did.
 */
#include "mfc/CToolTipCtrl.h"

#include <cstring>

#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, zyl::mfc::SafeHwndOf(parent), nullptr);
}

// An id of 0 means the whole window: the tool is then identified by its own handle and belongs to
// its parent. Any other id names an area inside wnd, which is itself the owner. The memset matters
// because callers pass an uninitialized structure.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR toolId) const {
  std::memset(&info, 0, sizeof(info));
  info.cbSize = sizeof(info);
  HWND hwnd = zyl::mfc::SafeHwndOf(wnd);
  if (toolId == 0) {
    // A window without a parent acts as its own owner.
    info.hwnd = ::GetParent(hwnd) != nullptr ? ::GetParent(hwnd) : hwnd;
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(hwnd);
  } else {
    info.hwnd = hwnd;
    info.uId = toolId;
  }
}

void CToolTipCtrl::Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect, UINT_PTR toolId) {
  if (wnd == nullptr) return FALSE;
  TOOLINFO info;
  // A null or empty rectangle registers the whole window and drops toolId, so later calls for this
  // tool must pass id 0.
  const bool wholeWindow = rect == nullptr || ::IsRectEmpty(rect);
  FillInToolInfo(info, wnd, wholeWindow ? 0 : toolId);
  // Makes the control subclass the owner window and watch the mouse itself, so these tools do not
  // depend on RelayEvent.
  info.uFlags |= TTF_SUBCLASS;
  if (!wholeWindow) info.rect = *rect;
  info.lpszText = const_cast<LPSTR>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&info)));
}

// The loaded string lives only until this returns, which works because the control copies the text
// when the tool is added.
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR toolId) {
  CString text;
  text.LoadString(textId);
  return AddTool(wnd, static_cast<LPCSTR>(text), rect, toolId);
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
  TOOLINFO info;
  FillInToolInfo(info, wnd, toolId);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR toolId) const {
  TOOLINFO info;
  FillInToolInfo(info, wnd, toolId);
  // The zeroed buffer yields an empty text if the control knows no such tool. At most 255
  // characters come back.
  char buffer[256] = {};
  info.lpszText = buffer;
  SendMessage(TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
  buffer[sizeof(buffer) - 1] = '\0';
  text = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& info, CWnd* wnd, UINT_PTR toolId) const {
  // Leaves lpszText null, so the control fills in the tool's data without its text.
  FillInToolInfo(info, wnd, toolId);
  return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO info) { SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(info)); }

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR toolId, LPCRECT rect) {
  // A null rectangle leaves the tool's area as it is.
  if (rect == nullptr) return;
  TOOLINFO info;
  FillInToolInfo(info, wnd, toolId);
  info.rect = *rect;
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR toolId) {
  TOOLINFO info;
  FillInToolInfo(info, wnd, toolId);
  info.lpszText = const_cast<LPSTR>(text);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&info));
}

// Loads into a temporary string; the control takes its own copy before that string is destroyed.
void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId) {
  CString text;
  text.LoadString(textId);
  UpdateTipText(static_cast<LPCSTR>(text), wnd, toolId);
}

BOOL CToolTipCtrl::HitTest(CWnd* wnd, CPoint point, LPTOOLINFO info) const {
  TTHITTESTINFOA hit{};
  hit.hwnd = zyl::mfc::SafeHwndOf(wnd);
  hit.pt = point;
  hit.ti.cbSize = sizeof(hit.ti);
  const BOOL found = static_cast<BOOL>(SendMessage(TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // The caller's structure is written only on a hit, so its contents mean nothing new when the
  // result is FALSE.
  if (found && info != nullptr) *info = hit.ti;
  return found;
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

void CToolTipCtrl::RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }

// TTDT_AUTOMATIC lets the control derive its initial, display and reshow delays from this one
// value.
void CToolTipCtrl::SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }

void CToolTipCtrl::SetDelayTime(DWORD durationKind, int time) {
  // The time goes in the low word, so this overload carries 16 bits of milliseconds.
  SendMessage(TTM_SETDELAYTIME, durationKind, MAKELPARAM(static_cast<WORD>(time), 0));
}

int CToolTipCtrl::GetDelayTime(DWORD durationKind) const {
  return static_cast<int>(SendMessage(TTM_GETDELAYTIME, durationKind));
}

void CToolTipCtrl::SetTipBkColor(COLORREF color) { SendMessage(TTM_SETTIPBKCOLOR, color); }

void CToolTipCtrl::SetTipTextColor(COLORREF color) { SendMessage(TTM_SETTIPTEXTCOLOR, color); }

COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }

COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }

// Returns the previous maximum. Setting a width also lets the control break long texts into
// several lines; -1 removes the limit.
int CToolTipCtrl::SetMaxTipWidth(int width) {
  return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, static_cast<LPARAM>(width)));
}

int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }

void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }

void CToolTipCtrl::Update() { SendMessage(TTM_UPDATE); }
