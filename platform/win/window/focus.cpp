// Keyboard focus, activation, capture, showing and enabling windows.
//
// Each thread has its own active window and focus; the foreground window (the
// one keyboard input goes to) and the mouse capture are process-wide.
#include <algorithm>

#include "wm.h"

namespace win::wm {

namespace {

// Low word is the activation kind, high word 1 when the window is minimized. A null window counts
// as not minimized, so a caller can pass the result of a fresh Find after a send.
WPARAM ActivateWParam(Window* w, int how) {
  return MAKEWPARAM(how, (w && (w->style & WS_MINIMIZE)) ? 1 : 0);
}

// The handles are copied before the first send, because a handler may create, destroy or restack
// top-level windows and so change the desktop's child list during the loop.
void SendActivateApp(Guard& g, BOOL active, DWORD otherThread) {
  std::vector<HWND> tops;
  for (HWND h : FindAny(S().desktop)->children)
    if (Window* w = Find(h); w && w->threadId == ThreadId()) tops.push_back(h);
  for (HWND h : tops) SendUnlocked(g, h, WM_ACTIVATEAPP, active, otherThread);
}

// A handle that Find does not resolve gives false, so the focus or capture can be passed in
// without a check first.
bool InSubtree(Window* root, HWND h) {
  Window* w = Find(h);
  return w && (w == root || IsDescendant(root, w));
}

}  // namespace

// Writes the new state first and only then sends: the old window is deactivated, the thread's
// windows hear of a change between none and some active window, and the new one is raised and
// activated. A null hwnd just deactivates. Every send may destroy windows or activate others, so
// pointers are looked up again after it.
void ActivateLocked(Guard& g, HWND hwnd, int how) {
  State& s = S();
  ThreadQueue& q = Queue();
  HWND old = q.active;
  Window* w = Find(hwnd);
  if (hwnd && !w) return;
  // Nothing changes hands here, so no messages go out; the window only claims the foreground
  // again.
  if (old == hwnd) {
    if (hwnd) s.foreground = hwnd;
    return;
  }
  HWND previousForeground = s.foreground;
  // Stored before the sends, so a handler that asks for the active window, or activates another,
  // works from the new state.
  q.active = hwnd;
  if (hwnd) {
    s.foreground = hwnd;
    // The thread that had the foreground loses its active window, on its own thread.
    Window* pf = Find(previousForeground);
    // The active window belongs to its thread's queue, so the deactivation has to run on that
    // thread, where Queue() yields the right one.
    if (pf && pf->threadId != ThreadId())
      RunOnOwnerLocked(g, pf, [] {
        Guard inner(Mutex());
        ActivateLocked(inner, nullptr, WA_INACTIVE);
        return LRESULT{0};
      });
  } else if (s.foreground == old) {
    s.foreground = nullptr;
  }
  if (Window* o = Find(old)) {
    // Computed before the first send, after which `o` may no longer be valid.
    WPARAM wp = ActivateWParam(o, WA_INACTIVE);
    SendUnlocked(g, old, WM_NCACTIVATE, FALSE, 0);
    SendUnlocked(g, old, WM_ACTIVATE, wp, reinterpret_cast<LPARAM>(hwnd));
  }
  // Sent only when the thread goes from no active window to one, or back. A switch between two of
  // its windows sends neither.
  if (!old && hwnd) SendActivateApp(g, TRUE, 0);
  if (old && !hwnd) SendActivateApp(g, FALSE, 0);
  if (!hwnd || !(w = Find(hwnd))) return;
  // The popup is recorded on the window at the top of the owner chain: activating a dialog owned
  // by a main window sets the main window's lastActivePopup to the dialog.
  Window* root = w;
  while (Window* o = Find(root->owner)) root = o;
  root->lastActivePopup = hwnd;
  // SWP_NOACTIVATE keeps SetWindowPosLocked from calling back into this function.
  SetWindowPosLocked(g, hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Raising sends position messages too. If a handler destroyed the window or activated another,
  // the messages below would be out of date.
  if (!(w = Find(hwnd)) || q.active != hwnd) return;
  SendUnlocked(g, hwnd, WM_NCACTIVATE, TRUE, 0);
  SendUnlocked(g, hwnd, WM_ACTIVATE, ActivateWParam(Find(hwnd), how), reinterpret_cast<LPARAM>(old));
}

// Chooses the successor of a window that is going away: its owner if usable, else the first usable
// top-level window in list order that `leaving` does not own. With no candidate the thread ends up
// without an active window.
void ActivateOtherLocked(Guard& g, Window* leaving) {
  HWND leavingHandle = leaving->handle;
  auto usable = [&](Window* c) {
    return c && c->handle != leavingHandle && c->threadId == ThreadId() && (c->style & WS_VISIBLE) &&
           !(c->style & WS_DISABLED) && !c->destroying && !c->messageOnly;
  };
  HWND next = nullptr;
  if (Window* o = Find(leaving->owner); usable(o)) next = o->handle;
  if (!next)
    for (HWND h : FindAny(S().desktop)->children)
      if (Window* c = Find(h); usable(c) && c->owner != leavingHandle) {
        next = h;
        break;
      }
  ActivateLocked(g, next, WA_ACTIVE);
}

// Returns the focus held on entry, or null on failure. A null hwnd clears the focus and leaves
// activation alone.
HWND SetFocusLocked(Guard& g, HWND hwnd) {
  ThreadQueue& q = Queue();
  HWND before = q.focus;
  if (!hwnd) {
    q.focus = nullptr;
    if (Find(before)) SendUnlocked(g, before, WM_KILLFOCUS, 0, 0);
    return before;
  }
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->threadId != ThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  Window* top = TopLevelOf(w);
  // The top-level window must be active before one of its children gets the focus. Message-only
  // windows are never activated for this.
  if (q.active != top->handle && !top->messageOnly) {
    ActivateLocked(g, top->handle, WA_ACTIVE);
    if (!Find(hwnd)) return nullptr;
  }
  // Read again, because handlers run by the activation may have moved the focus; `before` remains
  // the value to return.
  HWND old = q.focus;
  if (old == hwnd) return before;
  q.focus = hwnd;
  if (Find(old)) SendUnlocked(g, old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // A WM_KILLFOCUS handler may have set the focus elsewhere or destroyed the window, and then
  // WM_SETFOCUS must not follow.
  if (q.focus == hwnd && Find(hwnd)) SendUnlocked(g, hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return before;
}

void ReleaseCaptureLocked(Guard& g) {
  State& s = S();
  HWND old = s.capture;
  if (!old) return;
  // Cleared before the send, so a release made from the handler returns at once instead of sending
  // again.
  s.capture = nullptr;
  SendUnlocked(g, old, WM_CAPTURECHANGED, 0, 0);
}

}  // namespace win::wm

using namespace win::wm;

HWND SetFocus(HWND hwnd) {
  Guard g(Mutex());
  return SetFocusLocked(g, hwnd);
}

HWND GetFocus() {
  Guard g(Mutex());
  return Queue().focus;
}

// A child handle stands for its top-level window, and null deactivates the thread. The result is
// the window that was active before the call.
HWND SetActiveWindow(HWND hwnd) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  HWND old = q.active;
  if (hwnd) {
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    w = TopLevelOf(w);
    if (w->threadId != ThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    hwnd = w->handle;
  }
  ActivateLocked(g, hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  Guard g(Mutex());
  return Queue().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  w = TopLevelOf(w);
  HWND top = w->handle;
  if (w->threadId == ThreadId()) {
    ActivateLocked(g, top, WA_ACTIVE);
    return TRUE;
  }
  // The target lives on another thread: this thread gives up its active window first, then the
  // owner thread does the activation on its own queue.
  if (Queue().active) ActivateLocked(g, nullptr, WA_INACTIVE);
  if (!(w = Find(top))) return FALSE;
  S().foreground = top;
  RunOnOwnerLocked(g, w, [top] {
    Guard inner(Mutex());
    ActivateLocked(inner, top, WA_ACTIVE);
    return LRESULT{0};
  });
  return TRUE;
}

HWND GetForegroundWindow() {
  Guard g(Mutex());
  return S().foreground;
}

// Falls back to hwnd itself when no popup is recorded or the recorded one is gone.
HWND GetLastActivePopup(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  Window* p = Find(w->lastActivePopup);
  return p ? p->handle : hwnd;
}

HWND SetCapture(HWND hwnd) {
  Guard g(Mutex());
  State& s = S();
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND old = s.capture;
  Window* ow = Find(old);
  // The capture is process-wide, but the previous holder is reported only if it belongs to the
  // calling thread.
  HWND answer = ow && ow->threadId == ThreadId() ? old : nullptr;
  if (old == hwnd) return answer;
  s.capture = hwnd;
  if (ow) SendUnlocked(g, old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return answer;
}

// A capture held by another thread's window is left in place, and the result is still TRUE.
BOOL ReleaseCapture() {
  Guard g(Mutex());
  Window* c = Find(S().capture);
  if (c && c->threadId == ThreadId()) ReleaseCaptureLocked(g);
  return TRUE;
}

HWND GetCapture() {
  Guard g(Mutex());
  Window* c = Find(S().capture);
  return c && c->threadId == ThreadId() ? c->handle : nullptr;
}

namespace {

// Moves activation away first, then the focus if it is still within the window's subtree: to the
// parent when that is visible, else to nothing. Windows of other threads are left alone.
void LeaveFocusAndActivation(Guard& g, HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || w->threadId != ThreadId()) return;
  ThreadQueue& q = Queue();
  if (q.active == hwnd) ActivateOtherLocked(g, w);
  if (!(w = Find(hwnd))) return;
  if (InSubtree(w, q.focus)) {
    Window* p = Find(w->parent);
    SetFocusLocked(g, p && (p->style & WS_VISIBLE) ? p->handle : nullptr);
  }
}

}  // namespace

// The result tells whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    SendUnlocked(g, hwnd, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPosLocked(g, hwnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LeaveFocusAndActivation(g, hwnd);
    return TRUE;
  }
  if (!wasVisible) {
    SendUnlocked(g, hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(hwnd))) return FALSE;
  }
  UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  RECT target = w->window;
  bool minimizing = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
                    command == SW_SHOWMINNOACTIVE || command == SW_FORCEMINIMIZE;
  if (minimizing) {
    // Saved only from the normal state. Minimizing a maximized window keeps the earlier rectangle,
    // as the maximized one is not a size to restore.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->window;
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    // Parks the window far off screen. With the 160 by 24 minimized metrics the rectangle is
    // -32000, -32000, -31840, -31976.
    target = RECT{-32000, -32000, -32000 + MetricLocked(SM_CXMINIMIZED), -32000 + MetricLocked(SM_CYMINIMIZED)};
    // The flags are replaced, not extended: SWP_NOMOVE and SWP_NOSIZE have to go for `target` to
    // take effect.
    flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOZORDER |
            (command == SW_SHOWMINIMIZED ? 0 : SWP_NOACTIVATE);
  } else if (command == SW_SHOWMAXIMIZED) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->window;
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    MINMAXINFO info{};
    // Lets the window adjust its maximized place through WM_GETMINMAXINFO, hence the new lookup
    // after it.
    MinMaxInfoLocked(g, hwnd, info);
    if (!(w = Find(hwnd))) return FALSE;
    target = RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                  info.ptMaxPosition.y + info.ptMaxSize.y};
    flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
  } else if ((command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWDEFAULT) &&
             (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    target = w->normalRect;
    flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
  } else if (command == SW_SHOWNA || command == SW_SHOWNOACTIVATE) {
    flags |= SWP_NOACTIVATE;
  }
  SetWindowPosLocked(g, hwnd, HWND_TOP, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, flags);
  // These commands minimize without activating, so a window that was active still is and has to
  // hand over now.
  if (minimizing && command != SW_SHOWMINIMIZED) LeaveFocusAndActivation(g, hwnd);
  return wasVisible;
}

// A window whose redrawing is off counts as hidden, as with the system, so that what
// draws at once (scroll bars) leaves it alone too.
BOOL IsWindowVisible(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  return w && VisibleChain(w) && !RedrawOffChain(w);
}

BOOL IsIconic(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

// ShowWindow returns FALSE for a window that was hidden, so IsWindow decides success in that case.
BOOL CloseWindow(HWND hwnd) { return ShowWindow(hwnd, SW_MINIMIZE) || IsWindow(hwnd); }

BOOL OpenIcon(HWND hwnd) { return ShowWindow(hwnd, SW_RESTORE) || IsWindow(hwnd); }

// Returns the earlier disabled state, so FALSE means the window was enabled or the handle was bad.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window takes no input, so neither it nor a descendant may keep the focus or the
    // capture. Both go before WM_ENABLE is sent.
    if (w->threadId == ThreadId() && InSubtree(w, Queue().focus)) SetFocusLocked(g, nullptr);
    if (!(w = Find(hwnd))) return wasDisabled;
    if (InSubtree(w, S().capture)) ReleaseCaptureLocked(g);
  }
  SendUnlocked(g, hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}
