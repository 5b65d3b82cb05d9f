// Mouse and keyboard input: events queued for the receiving thread, cooked into
// messages there (hit test, double clicks), key state, and character translation
// on the US layout.
#include "input.h"

#include <cstdlib>

#include "wm.h"

namespace win::wm {

namespace {

// A row ties a virtual key to its scan code, and InjectKey packs both fields into lParam. Row
// order matters: MapVirtualKeyA takes the first non-extended row with a scan code, so 0x1D maps to
// VK_CONTROL because that row stands before VK_LCONTROL.
struct KeyInfo {
  UINT vk;
  BYTE scan;
  bool extended;
};

// Scan codes of set 1.
const KeyInfo kKeys[] = {
    {VK_ESCAPE, 0x01, false}, {'1', 0x02, false}, {'2', 0x03, false}, {'3', 0x04, false},
    {'4', 0x05, false}, {'5', 0x06, false}, {'6', 0x07, false}, {'7', 0x08, false},
    {'8', 0x09, false}, {'9', 0x0A, false}, {'0', 0x0B, false}, {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false}, {VK_TAB, 0x0F, false}, {'Q', 0x10, false},
    {'W', 0x11, false}, {'E', 0x12, false}, {'R', 0x13, false}, {'T', 0x14, false},
    {'Y', 0x15, false}, {'U', 0x16, false}, {'I', 0x17, false}, {'O', 0x18, false},
    {'P', 0x19, false}, {VK_OEM_4, 0x1A, false}, {VK_OEM_6, 0x1B, false}, {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false}, {VK_LCONTROL, 0x1D, false}, {'A', 0x1E, false}, {'S', 0x1F, false},
    {'D', 0x20, false}, {'F', 0x21, false}, {'G', 0x22, false}, {'H', 0x23, false},
    {'J', 0x24, false}, {'K', 0x25, false}, {'L', 0x26, false}, {VK_OEM_1, 0x27, false},
    {VK_OEM_7, 0x28, false}, {VK_OEM_3, 0x29, false}, {VK_SHIFT, 0x2A, false},
    {VK_LSHIFT, 0x2A, false}, {VK_OEM_5, 0x2B, false}, {'Z', 0x2C, false}, {'X', 0x2D, false},
    {'C', 0x2E, false}, {'V', 0x2F, false}, {'B', 0x30, false}, {'N', 0x31, false},
    {'M', 0x32, false}, {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false}, {VK_RSHIFT, 0x36, false}, {VK_MULTIPLY, 0x37, false},
    {VK_MENU, 0x38, false}, {VK_LMENU, 0x38, false}, {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false}, {VK_F1, 0x3B, false}, {VK_F2, 0x3C, false}, {VK_F3, 0x3D, false},
    {VK_F4, 0x3E, false}, {VK_F5, 0x3F, false}, {VK_F6, 0x40, false}, {VK_F7, 0x41, false},
    {VK_F8, 0x42, false}, {VK_F9, 0x43, false}, {VK_F10, 0x44, false}, {VK_NUMLOCK, 0x45, false},
    {VK_SCROLL, 0x46, false}, {VK_NUMPAD7, 0x47, false}, {VK_NUMPAD8, 0x48, false},
    {VK_NUMPAD9, 0x49, false}, {VK_SUBTRACT, 0x4A, false}, {VK_NUMPAD4, 0x4B, false},
    {VK_NUMPAD5, 0x4C, false}, {VK_NUMPAD6, 0x4D, false}, {VK_ADD, 0x4E, false},
    {VK_NUMPAD1, 0x4F, false}, {VK_NUMPAD2, 0x50, false}, {VK_NUMPAD3, 0x51, false},
    {VK_NUMPAD0, 0x52, false}, {VK_DECIMAL, 0x53, false}, {VK_F11, 0x57, false},
    {VK_F12, 0x58, false}, {VK_RCONTROL, 0x1D, true}, {VK_RMENU, 0x38, true},
    {VK_DIVIDE, 0x35, true}, {VK_HOME, 0x47, true}, {VK_UP, 0x48, true}, {VK_PRIOR, 0x49, true},
    {VK_LEFT, 0x4B, true}, {VK_RIGHT, 0x4D, true}, {VK_END, 0x4F, true}, {VK_DOWN, 0x50, true},
    {VK_NEXT, 0x51, true}, {VK_INSERT, 0x52, true}, {VK_DELETE, 0x53, true},
    {VK_LWIN, 0x5B, true}, {VK_RWIN, 0x5C, true}, {VK_APPS, 0x5D, true},
};

// Returns null for a key without a row, such as VK_PACKET. Callers must test for it; InjectKey and
// MapVirtualKeyA then use scan code 0.
const KeyInfo* KeyOf(UINT vk) {
  for (const KeyInfo& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

struct OemChar {
  UINT vk;
  char plain;
  char shifted;
};

// Read in both directions: CharFor goes from key to character, KeyForCharacter from character to
// key. A row added here changes both.
const OemChar kOem[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
};

// Indexed by the digit itself, so the character of Shift+0 stands first: index 0 gives ')', index
// 1 gives '!'.
const char kShiftedDigits[] = ")!@#$%^&*(";

// The character a key types with the given modifiers; 0 for none.
BYTE CharFor(UINT vk, bool shift, bool caps, bool ctrl, bool alt, bool numlock) {
  // TranslateMessage passes alt as true only together with Ctrl. Alt alone therefore arrives as no
  // modifier, and a system key such as Alt+F still gets its 'f'.
  if (ctrl && alt) return 0;
  if (ctrl) {
    // Ctrl+C gives 'C' - 'A' + 1 = 3. Shift and Caps Lock play no part while Ctrl is down.
    if (vk >= 'A' && vk <= 'Z') return static_cast<BYTE>(vk - 'A' + 1);
    // Each case returns, so a Ctrl combination does not reach the plain tables below. Ctrl+5, for
    // one, gives 0 and so produces no character message.
    switch (vk) {
      case VK_RETURN: return '\n';
      case VK_BACK: return 0x7F;
      case VK_ESCAPE:
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_SPACE: return ' ';
      default: return 0;
    }
  }
  // Shift and Caps Lock cancel each other: with both on, the letter is lower case again. Virtual
  // keys for letters equal the upper-case codes, so 0x41 becomes 0x61 for 'a'.
  if (vk >= 'A' && vk <= 'Z') return static_cast<BYTE>((shift != caps) ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<BYTE>(shift ? kShiftedDigits[vk - '0'] : vk);
  // Without Num Lock a keypad digit types nothing. With it, VK_NUMPAD5 gives '0' + 5, that is '5'.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return numlock ? static_cast<BYTE>('0' + vk - VK_NUMPAD0) : 0;
  switch (vk) {
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return numlock ? '.' : 0;
    case VK_DIVIDE: return '/';
    default: break;
  }
  for (const OemChar& o : kOem)
    if (o.vk == vk) return static_cast<BYTE>(shift ? o.shifted : o.plain);
  return 0;
}

// The generic and the side-specific codes of a modifier move together.
void SetKey(BYTE* keys, UINT vk, bool down) {
  // Bit 0x80 means held and bit 0x01 is the toggle that Caps Lock and Num Lock are read from. The
  // toggle flips only when the key goes from up to down, so auto-repeat leaves it alone. From 0x00
  // a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
  auto one = [keys, down](UINT k) {
    if (down && !(keys[k] & 0x80)) keys[k] ^= 0x01;
    keys[k] = static_cast<BYTE>(down ? (keys[k] | 0x80) : (keys[k] & ~0x80));
  };
  one(vk & 0xFF);
  // A generic code counts as the left key. A side-specific code also sets the generic one, which
  // is the one MouseFlags, InjectKey and TranslateMessage read.
  switch (vk) {
    case VK_SHIFT: one(VK_LSHIFT); break;
    case VK_LSHIFT:
    case VK_RSHIFT: one(VK_SHIFT); break;
    case VK_CONTROL: one(VK_LCONTROL); break;
    case VK_LCONTROL:
    case VK_RCONTROL: one(VK_CONTROL); break;
    case VK_MENU: one(VK_LMENU); break;
    case VK_LMENU:
    case VK_RMENU: one(VK_MENU); break;
    default: break;
  }
}

// Reads the held bits alone. InjectMouseButton updates the state before it queues the event, so a
// left press carries MK_LBUTTON and its release does not.
WPARAM MouseFlags(const BYTE* keys) {
  WPARAM f = 0;
  if (keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// The skew is added in 64 bits and the sum cut to 32, so the result wraps around. Compare two
// times by unsigned subtraction, as the double-click test does, not by order.
DWORD InputTimeLocked() { return static_cast<DWORD>(static_cast<int64_t>(NowMs()) + S().inputSkewMs); }

bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
         msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// Gives 0 for moves and the wheel, which AfterInputRemovedLocked takes to mean that no button
// state changes.
UINT ButtonKey(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return VK_MBUTTON;
    default: return 0;
  }
}

// Events are looked up again by number because a hit test runs window code in between, and the
// queue may have changed by then. A pointer or index kept across such a call could be stale.
InputEvent* FindEvent(ThreadQueue& q, uint64_t seq) {
  for (InputEvent& e : q.input)
    if (e.seq == seq) return &e;
  return nullptr;
}

// Does nothing when the event is already gone. The return right after the erase matters, as the
// loop's iterator is no longer valid.
void DropEvent(ThreadQueue& q, uint64_t seq) {
  for (auto it = q.input.begin(); it != q.input.end(); ++it)
    if (it->seq == seq) {
      q.input.erase(it);
      return;
    }
}

// A key goes to its thread's focus; without a focus, to its active window as a
// system key. False when the thread has neither.
bool RouteKeyLocked(const ThreadQueue& q, InputEvent& e) {
  // Alt+F is a system key and Ctrl+Alt+F is not. The VK_MENU test is needed for the release of Alt
  // itself, since InjectKey has cleared the held bit by the time it sets e.alt. This runs once
  // when the key is queued and again when it is retrieved, so the second result replaces the
  // first.
  e.sys = (e.alt && !e.ctrl) || e.vk == VK_F10 || e.vk == VK_MENU;
  e.target = Find(q.focus) ? q.focus : nullptr;
  if (!e.target) {
    e.target = Find(q.active) ? q.active : nullptr;
    e.sys = true;
  }
  return e.target != nullptr;
}

// Keys go to the queue of the foreground window's thread as they happen.
bool QueueKeyLocked(InputEvent& e) {
  State& s = S();
  Window* fg = Find(s.foreground);
  ThreadQueue* q = fg ? fg->queue : nullptr;
  // Without a foreground window, or when its thread has neither focus nor active window, the key
  // is lost and not kept for later. The test comes before numbering, so a lost key uses up no
  // sequence number.
  if (!q || !RouteKeyLocked(*q, e)) return false;
  e.seq = s.nextInputSeq++;
  e.pt = s.cursorPos;
  e.time = InputTimeLocked();
  q->input.push_back(e);
  Wake(*q, QS_KEY);
  return true;
}

// The window under `pt`: within the top-level window the desktop showed there when
// it is known and still shown there, else by the window manager's own stacking.
Window* WindowUnderLocked(POINT pt, HWND within) {
  Window* top = Find(within);
  // A disabled top-level window is returned itself, without a search of its children. The caller
  // then sees it and discards the event, where a fall-through to the stacking search could hand
  // the click to some other window.
  if (top && IsTopLevel(top) && (top->style & WS_VISIBLE) && PtInRect(&top->window, pt))
    return (top->style & WS_DISABLED) ? top : Find(ChildFromPointLocked(top, pt, true));
  return Find(WindowFromPointLocked(pt, true));
}

void QueueMouseLocked(UINT raw, POINT pt, WPARAM extra, HWND within = nullptr, DWORD time = 0) {
  State& s = S();
  // A window with the capture gets the event wherever the pointer is, and the test for a disabled
  // top-level window is skipped for it.
  Window* target = Find(s.capture);
  if (!target) {
    target = WindowUnderLocked(pt, within);
    // A disabled top-level window (the owner of a modal dialog) gets no mouse input.
    if (!target || (TopLevelOf(target)->style & WS_DISABLED)) return;
  }
  // For the wheel this target serves to pick the queue: the foreground window's thread gets the
  // event. CookInputLocked later sends it to that thread's focus or active window.
  if (raw == WM_MOUSEWHEEL) {
    Window* fg = Find(s.foreground);
    if (fg) target = fg;
  }
  ThreadQueue* q = target->queue;
  if (!q) return;
  InputEvent e;
  e.seq = s.nextInputSeq++;
  e.mouse = true;
  e.raw = raw;
  e.target = target->handle;
  e.pt = pt;
  e.time = time != 0 ? time : InputTimeLocked();
  // The low word holds the button and modifier flags, and extra brings the wheel delta in the high
  // word.
  e.wParam = MouseFlags(s.asyncKeys) | extra;
  // Only the newest event can be replaced, so moves before and after a press stay apart. A cooked
  // move is left alone because its hit test and message are already settled. The replacement has a
  // new sequence number, so a cooking still under way for the old one finds nothing to write to.
  // No wake is needed, as the replaced move already gave one.
  if (raw == WM_MOUSEMOVE && !q->input.empty()) {
    InputEvent& last = q->input.back();
    if (last.mouse && last.raw == WM_MOUSEMOVE && !last.cooked && last.target == e.target) {
      last = e;  // moves coalesce, as the mouse position is a state
      return;
    }
  }
  q->input.push_back(e);
  Wake(*q, raw == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
}

// The hit test of the window under the pointer. One that lets the mouse through
// (HTTRANSPARENT: a group box, a plain label) passes the event on to the window
// below it, while that window is of the same thread.
int HitTestLocked(Guard& g, ThreadQueue& q, InputEvent& e) {
  // Each round asks one window and steps to the one below while the answer is HTTRANSPARENT. The
  // window that finally answers is left in e.target, where the caller reads it.
  for (;;) {
    const int hit = static_cast<int>(SendUnlocked(g, e.target, WM_NCHITTEST, 0, MAKELPARAM(e.pt.x, e.pt.y)));
    if (hit != HTTRANSPARENT) return hit;
    // The window may have been destroyed while it handled the hit test. The caller's own lookup
    // then fails too and drops the event.
    Window* w = Find(e.target);
    if (!w) return hit;
    Window* below = Find(WindowBelowLocked(w, e.pt, true));
    if (!below || below->queue != &q) return HTNOWHERE;
    e.target = below->handle;
  }
}

}  // namespace

// Turns one raw event into the message that will be returned and marks it cooked. It sends hit
// tests, so on return the caller must treat references into the queue as stale; PeekCoreLocked
// starts its scan over. An event that has lost its window is dropped here.
void CookInputLocked(Guard& g, ThreadQueue& q, uint64_t seq) {
  State& s = S();
  InputEvent* found = FindEvent(q, seq);
  if (!found) return;
  // The capture as the event is taken decides, not the one when it happened: a window
  // that captured the mouse on a press (a scroll bar's tracking) gets its release.
  if (Window* c = Find(s.capture); found->mouse && found->raw != WM_MOUSEWHEEL && c && c->queue == &q)
    found->target = c->handle;
  // Work goes on in a copy, since the queued event may be moved or removed during the hit test.
  // The result is written back at the end if the event can still be found by its number.
  InputEvent e = *found;
  MSG msg{nullptr, 0, 0, 0, e.time, e.pt};
  int hit = HTCLIENT;
  if (e.mouse && e.raw == WM_MOUSEWHEEL) {
    // The wheel goes to the focus, not to the window under the pointer, and its position stays in
    // screen coordinates.
    HWND target = q.focus ? q.focus : q.active;
    if (!target) return DropEvent(q, seq);
    msg.hwnd = target;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = e.wParam;
    msg.lParam = MAKELPARAM(e.pt.x, e.pt.y);
  } else if (e.mouse) {
    // A captured window is not asked: hit stays HTCLIENT, so it gets client messages even for
    // points outside it. Those coordinates can be negative and are packed as 16-bit values, -5 as
    // 0xFFFB, so a receiver has to sign-extend them.
    if (s.capture != e.target) hit = HitTestLocked(g, q, e);
    Window* w = Find(e.target);
    if (!w) return DropEvent(q, seq);
    msg.hwnd = e.target;
    if (hit == HTCLIENT) {
      POINT o = ClientOriginScreen(w);
      msg.message = e.raw;
      msg.wParam = e.wParam;
      msg.lParam = MAKELPARAM(e.pt.x - o.x, e.pt.y - o.y);
    } else {
      // Client and non-client mouse messages run in the same order, so a fixed shift converts
      // them: WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 = 0xA1, which is WM_NCLBUTTONDOWN. The hit code
      // replaces the key flags and the point stays in screen coordinates.
      msg.message = e.raw - WM_MOUSEFIRST + WM_NCMOUSEMOVE;
      msg.wParam = static_cast<WPARAM>(hit);
      msg.lParam = MAKELPARAM(e.pt.x, e.pt.y);
    }
    if (e.raw == WM_LBUTTONDOWN || e.raw == WM_RBUTTONDOWN || e.raw == WM_MBUTTONDOWN) {
      LastClick& lc = s.lastClick;
      int cx = MetricLocked(SM_CXDOUBLECLK), cy = MetricLocked(SM_CYDOUBLECLK);
      // A second click needs the same window, the same button, and a point within half the metric
      // on either side. With a limit of 500 ms, presses at 1000 and 1500 count as a pair, 1000 and
      // 1501 do not. The unsigned difference also holds when the clock wraps between them.
      bool second = lc.hwnd == e.target && lc.msg == e.raw && e.time - lc.time <= s.doubleClickTime &&
                    std::abs(e.pt.x - lc.pt.x) <= cx / 2 && std::abs(e.pt.y - lc.pt.y) <= cy / 2;
      // In the client area the window class must ask for double clicks with CS_DBLCLKS; elsewhere,
      // such as on a caption, they come regardless.
      bool allowed = hit != HTCLIENT || (w->cls->style & CS_DBLCLKS);
      if (second && allowed) {
        // The distance is 2 for each button and also in the non-client range, so 0x201 becomes
        // 0x203 and 0xA1 becomes 0xA3.
        msg.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        lc = LastClick{};  // a third click starts again
      } else {
        lc = LastClick{e.target, e.raw, e.time, e.pt};
      }
    }
  } else {
    if (!Find(e.target)) return DropEvent(q, seq);
    msg.hwnd = e.target;
    bool down = e.raw == WM_KEYDOWN;
    msg.message = down ? (e.sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (e.sys ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = e.vk;
    msg.lParam = e.lParam;
  }
  if (InputEvent* again = FindEvent(q, seq)) {
    again->target = e.target;
    again->cooked = true;
    again->msg = msg;
    again->hit = hit;
  }
}

// A press in a child tells each parent up the chain (WM_PARENTNOTIFY), with the
// point in that parent's client coordinates, until a window that asks not to.
static void NotifyParentsOfButtonLocked(Guard& g, HWND hwnd, UINT message, POINT screen) {
  // Each parent is looked up again by handle after the send, because its handler may have
  // destroyed it; the climb then ends. It also ends below the desktop root.
  Window* w = Find(hwnd);
  while (w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    Window* p = Find(w->parent);
    if (!p || p->isRoot) return;
    HWND ph = p->handle;
    POINT origin = ClientOriginScreen(p);
    SendUnlocked(g, ph, WM_PARENTNOTIFY, MAKEWPARAM(message, 0),
                 MAKELPARAM(screen.x - origin.x, screen.y - origin.y));
    w = Find(ph);
  }
}

// Runs the side effects of taking an event: key state, activation, parent notification and cursor.
// The caller has already erased the event, so false means the message is swallowed and the scan
// goes on. The thread's key state changes here and not at injection, which keeps GetKeyState in
// step with the messages read so far.
bool AfterInputRemovedLocked(Guard& g, ThreadQueue& q, InputEvent& e) {
  State& s = S();
  if (!e.mouse) {
    SetKey(q.keys, e.vk, e.raw == WM_KEYDOWN);
    return true;
  }
  // Done before anything can swallow the press, so the button state stays right even when no
  // message is delivered.
  if (UINT key = ButtonKey(e.raw)) SetKey(q.keys, key, IsButtonDown(e.raw));
  HWND hwnd = e.msg.hwnd;
  if (e.raw == WM_MOUSEWHEEL) return Find(hwnd) != nullptr;
  bool captured = s.capture == hwnd;
  if (IsButtonDown(e.raw) && !captured) {
    Window* w = Find(hwnd);
    if (!w) return false;
    HWND top = TopLevelOf(w)->handle;
    // Every press outside the active window itself asks first (a view in an active
    // frame takes the focus from it); only an inactive top-level window is activated.
    const bool inactive = top != q.active || s.foreground != top;
    if (inactive || hwnd != q.active) {
      LRESULT r = SendUnlocked(g, hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                               MAKELPARAM(e.hit, e.msg.message));
      // The top-level window is looked up again because the WM_MOUSEACTIVATE handler may have
      // destroyed or disabled it.
      Window* t = Find(top);
      if (inactive && (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && t && !(t->style & WS_DISABLED) &&
          !(t->exStyle & WS_EX_NOACTIVATE))
        ActivateLocked(g, top, WA_CLICKACTIVE);
      // The eating answers discard the press even when no activation was due, as for a child
      // clicked inside the active frame.
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
    }
    NotifyParentsOfButtonLocked(g, hwnd, e.raw, e.msg.pt);
  }
  // Sent for moves and releases as well as presses, but not during capture, so a capturing window
  // keeps the cursor it set. The lookup guards against a window destroyed by the sends above.
  if (!captured && Find(hwnd))
    SendUnlocked(g, hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(e.hit, e.msg.message));
  // A handler may have destroyed the target meanwhile; false keeps a message for a dead window
  // from being returned.
  return Find(hwnd) != nullptr;
}

// Focus may have moved since the key was cooked. If the handler of Tab moves the focus, a letter
// typed ahead goes to the new window. When no window can take the key now, the earlier target
// stays.
void RouteCookedKeyLocked(ThreadQueue& q, InputEvent& e) {
  if (e.mouse || !RouteKeyLocked(q, e)) return;
  const bool down = e.raw == WM_KEYDOWN;
  e.msg.hwnd = e.target;
  e.msg.message = down ? (e.sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (e.sys ? WM_SYSKEYUP : WM_KEYUP);
}

void InjectMouseMove(POINT screen, HWND within) {
  Guard g(Mutex());
  if (S().cursorPos.x == screen.x && S().cursorPos.y == screen.y) return;  // no move, no message
  S().cursorPos = screen;
  QueueMouseLocked(WM_MOUSEMOVE, screen, 0, within);
}

void InjectMouseButton(POINT screen, MouseButton button, bool down, HWND within, DWORD time) {
  Guard g(Mutex());
  State& s = S();
  s.cursorPos = screen;
  UINT vk = button == MouseButton::Left ? VK_LBUTTON : button == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
  // Must come before the event is queued, as the flags in wParam are read from this state.
  SetKey(s.asyncKeys, vk, down);
  UINT base = button == MouseButton::Left ? WM_LBUTTONDOWN : button == MouseButton::Right ? WM_RBUTTONDOWN
                                                                                          : WM_MBUTTONDOWN;
  // Each button's release message is its press plus one: 0x201 and 0x202 for the left button.
  QueueMouseLocked(down ? base : base + 1, screen, 0, within, time);
}

void InjectMouseWheel(POINT screen, int delta) {
  Guard g(Mutex());
  S().cursorPos = screen;
  // The cast to WORD keeps the sign bits of a backward turn inside the high word: -120 becomes
  // 0xFF88, and wParam starts from 0xFF880000.
  QueueMouseLocked(WM_MOUSEWHEEL, screen, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
}

void InjectKey(UINT vk, bool down) {
  Guard g(Mutex());
  State& s = S();
  vk &= 0xFF;
  // Must be read before SetKey changes the state; it becomes bit 30, which tells a repeat from a
  // first press.
  bool wasDown = (s.asyncKeys[vk] & 0x80) != 0;
  SetKey(s.asyncKeys, vk, down);
  const KeyInfo* info = KeyOf(vk);
  bool alt = (s.asyncKeys[VK_MENU] & 0x80) != 0;
  bool ctrl = (s.asyncKeys[VK_CONTROL] & 0x80) != 0;
  // Layout of lParam: repeat count 1, scan code from bit 16, extended bit 24, Alt bit 29,
  // previously down bit 30, release bit 31. Pressing A (scan 0x1E) gives 0x001E0001, a repeat
  // 0x401E0001, and the release 0xC01E0001.
  DWORD flags = 1 | (static_cast<DWORD>(info ? info->scan : 0) << 16) | ((info && info->extended) ? 1u << 24 : 0) |
                (alt ? 1u << 29 : 0) | (wasDown ? 1u << 30 : 0) | (down ? 0 : 1u << 31);
  InputEvent e;
  e.raw = down ? WM_KEYDOWN : WM_KEYUP;
  e.vk = vk;
  e.lParam = static_cast<LPARAM>(flags);
  e.alt = alt;
  e.ctrl = ctrl;
  QueueKeyLocked(e);
}

void InjectCharacter(BYTE character) {
  Guard g(Mutex());
  // A press and a release are queued without touching the key state. For character 0xE9 the press
  // has lParam 0x00E90001. If the press finds no window, the release is not tried.
  for (bool down : {true, false}) {
    InputEvent e;
    e.raw = down ? WM_KEYDOWN : WM_KEYUP;
    e.vk = VK_PACKET;
    // The character rides in the scan-code field, where TranslateMessage finds it.
    e.lParam = static_cast<LPARAM>(1 | (static_cast<DWORD>(character) << 16) | (down ? 0 : 3u << 30));
    if (!QueueKeyLocked(e)) return;
  }
}

void AdvanceInputClock(DWORD ms) {
  Guard g(Mutex());
  // Calls add up. Events already queued keep their time, and a press injected with its own time
  // does not see the skew.
  S().inputSkewMs += ms;
}

bool KeyForCharacter(BYTE ch, UINT& vk, bool& shift) {
  if (ch == '\n' || ch == '\r') {
    vk = VK_RETURN;
    shift = false;
    return true;
  }
  // Letter and digit keys have the code of their character, so the character itself is tried as a
  // key and CharFor confirms it. That check rejects chance matches: '.' is 0x2E, the code of
  // VK_DELETE, which types nothing. 'A' matches with Shift, 'a' without.
  for (UINT k : {static_cast<UINT>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch)})
    for (bool sh : {false, true})
      if (CharFor(k, sh, false, false, false, false) == ch) {
        vk = k;
        shift = sh;
        return true;
      }
  for (const OemChar& o : kOem)
    for (bool sh : {false, true})
      if (static_cast<BYTE>(sh ? o.shifted : o.plain) == ch) {
        vk = o.vk;
        shift = sh;
        return true;
      }
  // Finds shifted digits: '*' is at index 8, so the answer is key '8' with Shift, not the keypad's
  // multiply key.
  for (UINT d = '0'; d <= '9'; ++d)
    if (static_cast<BYTE>(kShiftedDigits[d - '0']) == ch) {
      vk = d;
      shift = true;
      return true;
    }
  if (ch == '\t' || ch == 8 || ch == 0x1B) {
    vk = ch == '\t' ? VK_TAB : ch == 8 ? VK_BACK : VK_ESCAPE;
    shift = false;
    return true;
  }
  return false;
}

}  // namespace win::wm

using namespace win::wm;

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP) return FALSE;
  // A release counts as translated but makes no character.
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  BYTE ch;
  if (msg->wParam == VK_PACKET) {
    ch = static_cast<BYTE>((msg->lParam >> 16) & 0xFF);
  } else {
    // The thread's own state is used, which reflects the input it has retrieved. A Shift already
    // released but still waiting in the queue thus counts as held for this key.
    const BYTE* k = q.keys;
    bool alt = m == WM_SYSKEYDOWN;
    ch = CharFor(static_cast<UINT>(msg->wParam), k[VK_SHIFT] & 0x80, k[VK_CAPITAL] & 1, k[VK_CONTROL] & 0x80,
                 alt && (k[VK_CONTROL] & 0x80), k[VK_NUMLOCK] & 1);
  }
  // Goes to the front so that the character is read before messages posted earlier, directly after
  // its key. It bypasses PostLocked and so is not refused by a full queue.
  if (ch)
    q.posted.push_front(MSG{msg->hwnd, static_cast<UINT>(m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR), ch,
                            msg->lParam, msg->time, msg->pt});
  return TRUE;
}

SHORT GetKeyState(int vk) {
  Guard g(Mutex());
  // The calling thread's view, as of the last input it retrieved. GetAsyncKeyState instead reads
  // the shared state, which changes at injection.
  BYTE k = Queue().keys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

SHORT GetAsyncKeyState(int vk) {
  Guard g(Mutex());
  BYTE k = S().asyncKeys[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

BOOL GetKeyboardState(PBYTE state) {
  if (!state) return FALSE;
  Guard g(Mutex());
  for (int i = 0; i < 256; ++i) state[i] = Queue().keys[i];
  return TRUE;
}

BOOL SetKeyboardState(PBYTE state) {
  if (!state) return FALSE;
  Guard g(Mutex());
  // Changes this thread's view alone; the shared state behind GetAsyncKeyState stays as it was.
  for (int i = 0; i < 256; ++i) Queue().keys[i] = state[i];
  return TRUE;
}

UINT MapVirtualKeyA(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC: {
      // The extended flag is not part of the result, so VK_HOME and VK_NUMPAD7 both give 0x47.
      const KeyInfo* k = KeyOf(code);
      return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
      for (const KeyInfo& k : kKeys)
        if (k.scan == code && !k.extended) return k.vk;
      return 0;
    case MAPVK_VK_TO_CHAR: {
      // Num Lock is passed as on, so that keypad digits give their number. Letters come back in
      // upper case: 'A' types 'a', which is turned into 'A'.
      BYTE ch = CharFor(code, false, false, false, false, true);
      return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch;
    }
    default: return 0;
  }
}

UINT GetDoubleClickTime() {
  Guard g(Mutex());
  return S().doubleClickTime;
}

BOOL SetDoubleClickTime(UINT ms) {
  Guard g(Mutex());
  S().doubleClickTime = ms ? ms : 500;
  return TRUE;
}

