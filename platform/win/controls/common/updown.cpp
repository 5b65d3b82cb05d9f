// Up-down control: a pair of arrows stepping a position between two bounds,
// optionally shown in a buddy window's text. The up arrow steps toward the upper
// bound, whichever of the two is larger.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common_internal.h"

namespace win::commctrl {
namespace {

struct UpDown {
  HWND hwnd = nullptr;
  // While lower exceeds upper, as it does here, the up arrow subtracts: Step turns direction +1
  // into a delta of -1, moving from 100 toward 0.
  int lower = 100, upper = 0, pos = 0;  // the classic default range runs backwards
  int base = 10;
  HWND buddy = nullptr;
  // Zero while neither arrow is held. WM_LBUTTONDOWN sets it, WM_LBUTTONUP clears it, and Paint
  // sinks the matching half.
  int pressed = 0;  // +1 up arrow, -1 down arrow
};

bool Horizontal(HWND hwnd) { return StyleOf(hwnd) & UDS_HORZ; }

// Base 16 prints the raw 32-bit pattern, so -1 becomes 0xFFFFFFFF, ungrouped. Base 10 groups the
// magnitude first and adds the sign last, so the sign never counts as a digit.
std::string Format(const UpDown& u, int value) {
  if (u.base == 16) {
    char text[16];
    snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
  }
  std::string digits = std::to_string(std::abs(value));
  std::string grouped;
  bool separate = !(StyleOf(u.hwnd) & UDS_NOTHOUSANDS);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: 1234567 has seven, so dots
    // land before indexes 1 and 4, giving 1.234.567. The i > 0 test keeps 123 from starting with
    // one.
    if (separate && i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

void ShowInBuddy(const UpDown& u) {
  if (u.buddy && (StyleOf(u.hwnd) & UDS_SETBUDDYINT)) SetWindowTextA(u.buddy, Format(u, u.pos).c_str());
}

// The buddy's text as a number; false when it is not one. Thousands separators are
// skipped only where the control writes them.
bool ReadBuddy(const UpDown& u, int& value) {
  char text[64] = {};
  GetWindowTextA(u.buddy, text, sizeof text);
  const bool separated = !(StyleOf(u.hwnd) & UDS_NOTHOUSANDS);
  std::string digits;
  for (const char* c = text; *c; ++c)
    if (!separated || (*c != '.' && *c != ',' && *c != ' ')) digits += *c;
  // strtol would turn an empty string into 0 with nothing left over, so blank text has to be
  // rejected before the call.
  if (digits.empty()) return false;
  char* end = nullptr;
  // Base 16 accepts the 0x prefix that Format writes.
  long v = std::strtol(digits.c_str(), &end, u.base == 16 ? 16 : 10);
  // Leftover characters, as in "12a", fail the whole read and leave value untouched. Step relies
  // on that to keep its old position.
  if (*end) return false;
  value = static_cast<int>(v);
  return true;
}

// std::clamp needs its low bound first, hence the min and max: with lower 100 and upper 0, 150
// becomes 100.
int Clamp(const UpDown& u, int v) { return std::clamp(v, std::min(u.lower, u.upper), std::max(u.lower, u.upper)); }

// A null buddy only detaches; no window moves. Otherwise the control is aligned if its style asks
// for it, then the current position is written into the new buddy.
void AttachBuddy(UpDown& u, HWND buddy) {
  u.buddy = buddy;
  if (!buddy) return;
  DWORD style = StyleOf(u.hwnd);
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    // Sit against the buddy's side and take that room from it.
    RECT br;
    GetWindowRect(buddy, &br);
    HWND parent = GetParent(u.hwnd);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect returns
    // screen ones. The rectangle is converted as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&br), 2);
    RECT mine;
    GetWindowRect(u.hwnd, &mine);
    int width = std::max<int>(mine.right - mine.left, 16);
    int height = br.bottom - br.top;
    if (style & UDS_ALIGNRIGHT) {
      // The two windows overlap by 2 pixels. A buddy spanning 10 to 110 beside a control 16 wide
      // shrinks to 10 to 96, and the control takes 94 to 110.
      MoveWindow(buddy, br.left, br.top, br.right - br.left - width + 2, height, TRUE);
      MoveWindow(u.hwnd, br.right - width, br.top, width, height, TRUE);
    } else {
      MoveWindow(buddy, br.left + width - 2, br.top, br.right - br.left - width + 2, height, TRUE);
      MoveWindow(u.hwnd, br.left, br.top, width, height, TRUE);
    }
  }
  ShowInBuddy(u);
}

// Shared by mouse and keyboard. The order matters: text typed in the buddy is taken in first, the
// parent is asked next, and only then does the position change.
void Step(UpDown& u, int direction) {
  if (u.buddy && (StyleOf(u.hwnd) & UDS_SETBUDDYINT)) ReadBuddy(u, u.pos);
  int delta = (u.upper >= u.lower ? 1 : -1) * direction;
  NMUPDOWN note{};
  note.iPos = u.pos;
  note.iDelta = delta;
  if (SendNotify(u.hwnd, UDN_DELTAPOS, &note.hdr)) return;  // refused by the parent
  // The delta is read back from the note, so the parent's handler can change the step size as well
  // as refuse it.
  int next = u.pos + note.iDelta;
  int lo = std::min(u.lower, u.upper), hi = std::max(u.lower, u.upper);
  if (next < lo || next > hi) {
    // In a range of 0 to 100, stepping up from 100 gives 101, which wraps to 0 with UDS_WRAP and
    // otherwise stays at 100.
    if (!(StyleOf(u.hwnd) & UDS_WRAP)) next = Clamp(u, next);
    else next = next < lo ? hi : lo;
  }
  if (next != u.pos) {
    u.pos = next;
    ShowInBuddy(u);
  }
  // The parent gets both scroll messages even when the position stayed at a bound.
  HWND parent = GetParent(u.hwnd);
  if (parent) {
    UINT message = Horizontal(u.hwnd) ? WM_HSCROLL : WM_VSCROLL;
    SendMessageA(parent, message, MAKEWPARAM(SB_THUMBPOSITION, u.pos), reinterpret_cast<LPARAM>(u.hwnd));
    SendMessageA(parent, message, MAKEWPARAM(SB_ENDSCROLL, u.pos), reinterpret_cast<LPARAM>(u.hwnd));
  }
}

void Paint(UpDown& u) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(u.hwnd, &ps);
  RECT c;
  GetClientRect(u.hwnd, &c);
  RECT first = c, second = c;
  if (Horizontal(u.hwnd))
    first.right = second.left = (c.left + c.right) / 2;
  else
    first.bottom = second.top = (c.top + c.bottom) / 2;
  HBRUSH text = GetSysColorBrush(COLOR_BTNTEXT);
  int index = 0;
  for (RECT* r : {&first, &second}) {
    FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
    bool down = (index == 0 && u.pressed > 0) || (index == 1 && u.pressed < 0);
    RECT edge = *r;
    DrawEdge(dc, &edge, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A small triangle pointing the arrow's way.
    int cx = (r->left + r->right) / 2, cy = (r->top + r->bottom) / 2;
    // Three strips make the triangle. Stacked vertically, they are 1, 3 and 5 pixels wide, growing
    // downward for the first half and upward for the second.
    for (int i = 0; i < 3; ++i) {
      RECT line;
      if (Horizontal(u.hwnd))
        line = index == 0 ? RECT{cx - 1 + i, cy - i, cx + i, cy + i + 1} : RECT{cx + 1 - i, cy - i, cx + 2 - i, cy + i + 1};
      else
        line = index == 0 ? RECT{cx - i, cy - 1 + i, cx + i + 1, cy + i} : RECT{cx - i, cy + 1 - i, cx + i + 1, cy + 2 - i};
      FillRect(dc, &line, text);
    }
    ++index;
  }
  EndPaint(u.hwnd, &ps);
}

LRESULT CALLBACK UpDownProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  UpDown* u = TrackState<UpDown>(hwnd, message);
  if (!u) return DefWindowProcA(hwnd, message, wp, lp);
  switch (message) {
    case WM_CREATE:
      // The buddy is the sibling just before this one in Z order, or null if there is none.
      if (StyleOf(hwnd) & UDS_AUTOBUDDY) AttachBuddy(*u, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case UDM_SETRANGE:
      // The casts restore the sign: a word of 0xFFFF means -1, not 65535.
      u->upper = static_cast<SHORT>(LOWORD(lp));
      u->lower = static_cast<SHORT>(HIWORD(lp));
      return 0;
    case UDM_SETRANGE32:
      u->lower = static_cast<int>(wp);
      u->upper = static_cast<int>(lp);
      return 0;
    case UDM_GETRANGE: return MAKELONG(u->upper, u->lower);
    case UDM_GETRANGE32:
      if (wp) *reinterpret_cast<int*>(wp) = u->lower;
      if (lp) *reinterpret_cast<int*>(lp) = u->upper;
      return 0;
    case UDM_SETPOS: {
      int old = u->pos;
      u->pos = Clamp(*u, static_cast<SHORT>(LOWORD(lp)));
      ShowInBuddy(*u);
      return old;
    }
    // The high word is 1 when the buddy's text is not a number or lies out of range. The low word
    // then holds the last good position: "150" in a range of 0 to 100 is not stored.
    case UDM_GETPOS: {
      bool error = false;
      if (u->buddy && (StyleOf(hwnd) & UDS_SETBUDDYINT)) {
        int value = 0;
        if (ReadBuddy(*u, value) && value == Clamp(*u, value))
          u->pos = value;
        else
          error = true;
      }
      return MAKELONG(u->pos, error ? 1 : 0);
    }
    case UDM_SETBUDDY: {
      HWND old = u->buddy;
      AttachBuddy(*u, reinterpret_cast<HWND>(wp));
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(u->buddy);
    case UDM_SETBASE: {
      // Zero is never a stored base, so the caller can tell a refusal from the previous base.
      if (wp != 10 && wp != 16) return 0;
      int old = u->base;
      u->base = static_cast<int>(wp);
      ShowInBuddy(*u);
      return old;
    }
    case UDM_GETBASE: return u->base;
    case UDM_SETACCEL: return TRUE;
    case UDM_GETACCEL: return 0;
    case WM_LBUTTONDOWN: {
      RECT c;
      GetClientRect(hwnd, &c);
      int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
      // The up arrow is the top half (the right half when horizontal).
      u->pressed = Horizontal(hwnd) ? (x >= (c.left + c.right) / 2 ? 1 : -1) : (y < (c.top + c.bottom) / 2 ? 1 : -1);
      // Capture brings the button release here even if the pointer has left the control; otherwise
      // the arrow would stay pressed.
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      Step(*u, u->pressed);
      return 0;
    }
    case WM_LBUTTONUP:
      if (u->pressed) {
        u->pressed = 0;
        ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      if (StyleOf(hwnd) & UDS_ARROWKEYS) {
        if (wp == VK_UP || wp == VK_RIGHT) { Step(*u, 1); return 0; }
        if (wp == VK_DOWN || wp == VK_LEFT) { Step(*u, -1); return 0; }
      }
      break;
    // Paint fills both halves itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(*u); return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

}  // namespace

void RegisterUpDownClass() {
  WNDCLASSA wc{};
  // Both halves are computed from the full client size, so a resize in either direction must
  // repaint everything.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = UpDownProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = UPDOWN_CLASSA;
  RegisterClassA(&wc);
}

}  // namespace win::commctrl
