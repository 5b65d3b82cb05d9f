/*
 * Wraps the Win32 up-down control. Apart from Create, each method sends a single UDM_ message, and
 * the control's window holds the position, range, base and buddy. Nothing is cached here, so a
 * getter reports what the control holds at that moment, and the window must exist before the other
 * calls mean anything.
 */
#include "mfc/CSpinButtonCtrl.h"

#include "safe_handle.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, style, rect, parent, id);
}

BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel) {
  return static_cast<BOOL>(SendMessage(UDM_SETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

UINT CSpinButtonCtrl::GetAccel(int count, UDACCEL* accel) const {
  return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(accel)));
}

int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }

UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(zyl::mfc::SafeHwndOf(buddy)))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

int CSpinButtonCtrl::SetPos(int position) {
  // The position travels in the low word, so it has to fit 16 bits.
  return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0)));
}

// UDM_GETPOS puts the position in the low word and an error flag in the high word; both reach the
// caller unchanged.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }

void CSpinButtonCtrl::SetRange(short lower, short upper) {
  // The message wants the upper limit in the low word and the lower one in the high word, the
  // reverse of the parameter order.
  SendMessage(UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
  // The cast to short restores the sign: a lower limit of -5 arrives as 0xFFFB and would otherwise
  // read as 65531.
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
