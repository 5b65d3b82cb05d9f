// Posted messages and the retrieval of messages from a thread's queue.
//
// PeekMessage looks, in this order: messages sent from other threads (served,
// never returned), posted messages, WM_QUIT, input (mouse and keyboard, in the
// order it happened), due timers, and last windows that need painting.
#include <algorithm>
#include <chrono>

#include "wm.h"

namespace win::wm {

namespace {

// PostLocked refuses a message once this many wait. The quit flag and the characters from
// TranslateMessage do not pass through that check.
constexpr size_t kPostLimit = 10000;

// Walks depth first, a parent before its children, so a frame is offered for painting ahead of its
// controls. A hidden window ends the search of its whole branch. Windows of other threads are
// passed over but still descended into, as a child may belong to this queue.
HWND FindPaintWindowLocked(ThreadQueue& q, HWND filter) {
  std::function<HWND(Window*)> walk = [&](Window* w) -> HWND {
    if (!(w->style & WS_VISIBLE)) return nullptr;
    if (w->queue == &q && NeedsPaintLocked(w) && HwndMatchesLocked(filter, w->handle)) return w->handle;
    for (HWND c : w->children)
      if (Window* cw = Find(c))
        if (HWND h = walk(cw)) return h;
    return nullptr;
  };
  for (HWND top : FindAny(S().desktop)->children)
    if (Window* w = Find(top))
      if (HWND h = walk(w)) return h;
  return nullptr;
}

}  // namespace

// Scans the sources in order and returns the first match. Whenever a step may have run window
// code, the whole scan starts over, since handlers can change every source. With PM_REMOVE, taking
// input also has the effects of AfterInputRemovedLocked.
bool PeekCoreLocked(Guard& g, ThreadQueue& q, MSG* out, HWND hwnd, UINT min, UINT max, UINT flags) {
  bool remove = (flags & PM_REMOVE) != 0;
  // The high word of the flags picks the kinds of message to look at; zero means all of them.
  DWORD kinds = flags >> 16;
  if (!kinds) kinds = QS_ALLINPUT | QS_ALLPOSTMESSAGE;
  for (;;) {
    // Cleared before the scan, not after it, so a bit raised while the scan runs survives and
    // keeps WaitLocked from sleeping.
    q.changeBits = 0;
    q.wakeBits.store(0);
    if (ServeSentLocked(g, q)) continue;

    if (kinds & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) {
      for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!HwndMatchesLocked(hwnd, it->hwnd) || !MsgMatches(it->message, min, max)) continue;
        *out = *it;
        if (remove) q.posted.erase(it);
        q.last = *out;
        return true;
      }
      // Quit is a flag and not a queued entry, so it shows up once no posted message matches the
      // filter. It ignores the window filter and stays set until it is removed.
      if (q.quit && MsgMatches(WM_QUIT, min, max)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, TickNow(), S().cursorPos};
        if (remove) q.quit = false;
        return true;
      }
    }

    if (kinds & QS_INPUT) {
      bool rescan = false;
      for (size_t i = 0; i < q.input.size(); ++i) {
        InputEvent& e = q.input[i];
        // One event is cooked per pass, then everything is scanned again, because the hit test may
        // have altered the queue and left `e` dangling. The passes end, as each event ends up
        // cooked or dropped.
        if (!e.cooked) {
          CookInputLocked(g, q, e.seq);
          rescan = true;
          break;
        }
        if (!(kinds & (e.mouse ? QS_MOUSE : QS_KEY))) continue;
        RouteCookedKeyLocked(q, e);
        if (!HwndMatchesLocked(hwnd, e.msg.hwnd) || !MsgMatches(e.msg.message, min, max)) continue;
        // A mere look leaves the event cooked in the queue, with no change of key state and no
        // activation.
        if (!remove) {
          *out = e.msg;
          return true;
        }
        // Copied and erased before the side effects run: a handler that reads messages itself
        // would otherwise find the same event again.
        InputEvent taken = e;
        q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(i));
        if (!AfterInputRemovedLocked(g, q, taken)) {
          rescan = true;
          break;
        }
        *out = taken.msg;
        q.last = *out;
        return true;
      }
      if (rescan) continue;
    }

    if (kinds & QS_TIMER) {
      CaretBlinkLocked(q);
      if (MsgMatches(WM_TIMER, min, max) && DueTimerLocked(q, hwnd, remove, out)) {
        q.last = *out;
        return true;
      }
    }

    if ((kinds & QS_PAINT) && MsgMatches(WM_PAINT, min, max)) {
      // WM_PAINT is made on demand and not stored. Taking it clears just internalPaint, so a
      // window that still needs painting is found again on the next call.
      if (HWND h = FindPaintWindowLocked(q, hwnd)) {
        *out = MSG{h, WM_PAINT, 0, 0, TickNow(), S().cursorPos};
        if (remove)
          if (Window* w = Find(h)) w->internalPaint = false;
        q.last = *out;
        return true;
      }
    }
    return false;
  }
}

// Sleeps until the earliest of the deadline, a timer, the caret's blink and the backend's limit.
// It may return with nothing to read, so callers scan again afterwards.
void WaitLocked(Guard& g, ThreadQueue& q, uint64_t deadline) {
  uint64_t due = std::min(deadline, NextTimerDueLocked(q));
  if (q.caret.hwnd && q.caret.hideLevel == 0 && q.caret.blinkDue) due = std::min(due, q.caret.blinkDue);
  uint32_t maxWait = Backend().MaxWaitMs();
  if (maxWait != 0xFFFFFFFF) due = std::min(due, NowMs() + maxWait);
  // Tests what has changed since the last scan, not what is in the queue. Messages the filter
  // passed over do not end the wait.
  auto ready = [&] { return q.changeBits != 0 || !q.sentIn.empty(); };
  if (due == UINT64_MAX) {
    q.cv.wait(g, ready);
    return;
  }
  uint64_t now = NowMs();
  if (due <= now) return;
  q.cv.wait_for(g, std::chrono::milliseconds(due - now), ready);
}

// Computed afresh from the queue's contents, unlike changeBits, which records what arrived since
// it was last cleared.
DWORD QueueStatusLocked(ThreadQueue& q) {
  DWORD now = 0;
  if (!q.posted.empty() || q.quit) now |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  if (!q.sentIn.empty()) now |= QS_SENDMESSAGE;
  for (const InputEvent& e : q.input)
    now |= !e.mouse ? QS_KEY : e.raw == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON;
  if (NextTimerDueLocked(q) <= NowMs()) now |= QS_TIMER;
  if (FindPaintWindowLocked(q, nullptr)) now |= QS_PAINT;
  return now;
}

}  // namespace win::wm

using namespace win::wm;

namespace {

bool PostLocked(ThreadQueue& q, const MSG& m) {
  if (q.posted.size() >= kPostLimit) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  q.posted.push_back(m);
  Wake(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
  return true;
}

bool BadFilter(HWND hwnd) {
  if (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) return false;
  Window* w = Find(hwnd);
  if (w) return false;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return true;
}

}  // namespace

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    // The data lives only as long as the sender waits.
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  if (!hwnd) {
    DWORD self;
    {
      Guard g(Mutex());
      self = ThreadId();
    }
    return PostThreadMessageA(self, msg, wParam, lParam);
  }
  Guard g(Mutex());
  State& s = S();
  if (hwnd == HWND_BROADCAST) {
    // Delivery is attempted for each top-level window that has a queue. One full queue stops
    // neither the others nor the TRUE result.
    for (HWND h : FindAny(s.desktop)->children)
      if (Window* w = Find(h); w && w->queue)
        PostLocked(*w->queue, MSG{h, msg, wParam, lParam, TickNow(), s.cursorPos});
    return TRUE;
  }
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!w->queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return PostLocked(*w->queue, MSG{hwnd, msg, wParam, lParam, TickNow(), s.cursorPos});
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  Guard g(Mutex());
  if (threadId == ThreadId()) Queue();
  ThreadQueue* q = QueueOf(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return PostLocked(*q, MSG{nullptr, msg, wParam, lParam, TickNow(), S().cursorPos});
}

void PostQuitMessage(int exitCode) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  // A repeated call before the quit is read replaces the exit code and does not add a second
  // WM_QUIT.
  q.quit = true;
  q.quitCode = exitCode;
  Wake(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  for (;;) {
    // Polled before the lock is taken, because backends report through the Inject functions, which
    // lock for themselves. Each round polls again, so a limited wait also serves the backend.
    Backend().Poll();
    Guard g(Mutex());
    // Checked in every round, as the window may be destroyed during the wait. The -1 it returns is
    // nonzero, so a loop testing just for zero would go on.
    if (BadFilter(hwnd)) return -1;
    ThreadQueue& q = Queue();
    if (PeekCoreLocked(g, q, msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message != WM_QUIT;
    WaitLocked(g, q, UINT64_MAX);
  }
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Backend().Poll();
  Guard g(Mutex());
  if (BadFilter(hwnd)) return FALSE;
  return PeekCoreLocked(g, Queue(), msg, hwnd, filterMin, filterMax, remove);
}

BOOL WaitMessage() {
  Backend().Poll();
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  // Sleeps only when nothing is new since the last scan. A message already seen and left in the
  // queue does not cut the wait short.
  if (q.changeBits == 0 && q.sentIn.empty() && NextTimerDueLocked(q) > NowMs()) WaitLocked(g, q, UINT64_MAX);
  while (ServeSentLocked(g, q)) {
  }
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  DWORD now = QueueStatusLocked(q) & flags;
  DWORD fresh = q.changeBits & flags;
  // Reported bits are cleared so that each arrival counts as new once. After one post, the first
  // call shows it in both words, a second call in the high word alone.
  q.changeBits &= ~flags;
  return MAKELONG(fresh, now);
}

BOOL GetInputState() {
  Guard g(Mutex());
  return !Queue().input.empty();
}

LONG GetMessageTime() {
  Guard g(Mutex());
  return static_cast<LONG>(Queue().last.time);
}

DWORD GetMessagePos() {
  Guard g(Mutex());
  POINT p = Queue().last.pt;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    {
      // Only procedures of live timers are called: lParam comes from the caller.
      Guard g(Mutex());
      if (!IsTimerProcLocked(msg->hwnd, msg->wParam, proc)) return 0;
    }
    // Called after the lock is released, so the procedure can use the window functions itself. It
    // gets the current tick count, not the time in the message.
    proc(msg->hwnd, WM_TIMER, msg->wParam, TickNow());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  {
    Guard g(Mutex());
    Window* w = Find(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->threadId != ThreadId()) {
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
    // The procedure is copied under the lock and called without it, since it will call back into
    // functions that lock.
    proc = w->proc;
  }
  return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}
