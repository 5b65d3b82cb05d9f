// The window manager's tables, the per-thread queues and their clean-up.
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cassert>

#include "wm.h"

namespace win::wm {

namespace {

// Takes the state as a parameter because it runs inside the initialiser of S(), and calling S()
// from here would enter that initialiser again. Handles are plain numbers in steps of 4, so a
// first root at N leaves N + 4 for the second.
Window* MakeRoot(State& s) {
  auto w = std::make_unique<Window>();
  w->handle = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 4;
  w->isRoot = true;
  w->style = WS_VISIBLE | WS_CLIPCHILDREN;
  Window* raw = w.get();
  s.windows[raw->handle] = std::move(w);
  return raw;
}

// Declared early because the destructor below calls it.
void DestroyThreadWindows(DWORD threadId);

// Owns the calling thread's queue; at thread exit its windows go, waiting
// senders are released and its timers stop.
struct QueueHolder {
  ThreadQueue* queue = nullptr;
  ~QueueHolder() {
    // Stays null on a thread that never called Queue(), so there is nothing to release.
    if (!queue) return;
    // The process's main thread leaves its windows alone at exit, as a process
    // that ends does: their procedures may belong to objects already gone.
    if (queue->threadId != static_cast<DWORD>(getpid())) DestroyThreadWindows(queue->threadId);
    // Taken only after the windows are destroyed, so DestroyWindow runs without this guard.
    Guard g(Mutex());
    State& s = S();
    // Each message is marked done before its sender is woken, so the sender finds the flag set
    // when it checks again.
    for (auto& sm : queue->sentIn) {
      sm->done = true;
      if (sm->sender) sm->sender->cv.notify_all();
    }
    queue->sentIn.clear();
    RemoveThreadTimersLocked(queue->threadId);
    // Windows can outlive the step above, as the main thread's do. They must not keep a pointer to
    // the queue deleted below.
    for (auto& [hwnd, w] : s.windows)
      if (w->queue == queue) w->queue = nullptr;
    // Runs after the loop above, so a capture window that has just lost its queue gives up the
    // capture too.
    if (s.capture) {
      Window* c = Find(s.capture);
      if (!c || !c->queue) s.capture = nullptr;
    }
    // Erased before the delete, so QueueOf() cannot return a freed queue.
    s.queues.erase(queue->threadId);
    delete queue;
    queue = nullptr;
  }
};

thread_local QueueHolder tQueue;

// Searches the table afresh on each pass, because DestroyWindow runs unlocked and may change it,
// which would invalidate an iterator. A failed destroy ends the loop, otherwise the same window
// could be picked forever.
void DestroyThreadWindows(DWORD threadId) {
  for (;;) {
    HWND victim = nullptr;
    {
      Guard g(Mutex());
      for (auto& [hwnd, w] : S().windows)
        if (!w->isRoot && w->threadId == threadId && !w->destroying) {
          Window* p = FindAny(w->parent);
          // Start from the top of a tree so that children go with their parent.
          if (!p || p->isRoot || p->threadId != threadId) {
            victim = hwnd;
            break;
          }
        }
    }
    if (!victim || !DestroyWindow(victim)) return;
  }
}

}  // namespace

WmMutex& Mutex() {
  static WmMutex* m = new WmMutex;  // never destroyed: used by exiting threads
  return *m;
}

// Built on the first call. The caller must already hold Mutex(), which the assertion checks in
// debug builds.
State& S() {
  static State* s = [] {
    auto* st = new State;
    st->desktop = MakeRoot(*st)->handle;
    st->messageRoot = MakeRoot(*st)->handle;
    st->cursorShowCount = 0;
    return st;
  }();
  assert(Mutex().HeldByCaller());
  return *s;
}

// Also finds the two roots, which Find() hides. The table owns the window, so the pointer is good
// only until its entry is erased.
Window* FindAny(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = S().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

Window* Find(HWND hwnd) {
  Window* w = FindAny(hwnd);
  return w && !w->isRoot ? w : nullptr;
}

DWORD ThreadId() {
  static thread_local DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
  return id;
}

// Creates the queue on a thread's first call and registers it under the thread id. The holder
// deletes it at thread exit, so the reference must not outlive the thread.
ThreadQueue& Queue() {
  if (!tQueue.queue) {
    tQueue.queue = new ThreadQueue;
    tQueue.queue->threadId = ThreadId();
    S().queues[tQueue.queue->threadId] = tQueue.queue;
  }
  return *tQueue.queue;
}

ThreadQueue* QueueOf(DWORD threadId) {
  auto it = S().queues.find(threadId);
  return it == S().queues.end() ? nullptr : it->second;
}

uint64_t NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Wraps to 0 after 2^32 ms, about 49.7 days, so compare ticks by unsigned difference.
DWORD TickNow() { return static_cast<DWORD>(NowMs()); }

// The bits are set before the notification, so a woken thread sees why it was woken.
void Wake(ThreadQueue& q, DWORD bits) {
  q.changeBits |= bits;
  q.wakeBits.fetch_or(bits);
  q.cv.notify_all();
  NotifyMessageWaiters();
}

display::Backend& Backend() { return display::Current(); }

Window* TopLevelOf(Window* w) {
  while (w) {
    Window* p = FindAny(w->parent);
    if (!p || p->isRoot) return w;
    w = p;
  }
  return nullptr;
}

bool IsTopLevel(const Window* w) {
  Window* p = FindAny(w->parent);
  return !p || p->isRoot;
}

// Strict: a window is not its own descendant.
bool IsDescendant(Window* ancestor, Window* w) {
  for (Window* p = w ? FindAny(w->parent) : nullptr; p; p = FindAny(p->parent))
    if (p == ancestor) return true;
  return false;
}

// The chain has to end at the desktop, so windows under the message root are never visible,
// whatever their style.
bool VisibleChain(Window* w) {
  for (; w && !w->isRoot; w = FindAny(w->parent))
    if (!(w->style & WS_VISIBLE)) return false;
  return w && w->handle == S().desktop;
}

bool RedrawOffChain(Window* w) {
  for (; w && !w->isRoot; w = FindAny(w->parent))
    if (w->redrawOff) return true;
  return false;
}

// Each client rectangle is relative to the parent's client area, so the origins add up: a child at
// 11 in a top-level client at 104 starts at screen x 115.
POINT ClientOriginScreen(Window* w) {
  POINT p{0, 0};
  for (; w && !w->isRoot; w = FindAny(w->parent)) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}

POINT WindowOriginScreen(Window* w) {
  POINT p{w->window.left, w->window.top};
  Window* parent = FindAny(w->parent);
  if (parent && !parent->isRoot) {
    POINT o = ClientOriginScreen(parent);
    p.x += o.x;
    p.y += o.y;
  }
  return p;
}

RECT ClientRectLocal(const Window* w) {
  return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Moves screen points to the top-level window's own corner: with that window at (100, 50), screen
// (115, 94) becomes (15, 44).
POINT StoreOffset(Window* w) {
  Window* top = TopLevelOf(w);
  if (!top) return POINT{0, 0};
  return POINT{-top->window.left, -top->window.top};
}

// Starts from the window's own rectangle, clips it to every ancestor's client area, then cuts out
// covering siblings and children. The result is relative to the top-level window's corner, and
// empty for a hidden or message-only window.
Region VisibleRegionLocked(Window* w, bool wholeWindow) {
  if (!VisibleChain(w) || w->messageOnly) return Region();
  POINT off = StoreOffset(w);
  auto toStore = [&](Window* of, RECT r, bool client) {
    POINT o = client ? ClientOriginScreen(of) : WindowOriginScreen(of);
    return RECT{r.left + o.x + off.x, r.top + o.y + off.y, r.right + o.x + off.x,
                r.bottom + o.y + off.y};
  };
  RECT own = wholeWindow ? toStore(w, RECT{0, 0, w->window.right - w->window.left,
                                           w->window.bottom - w->window.top}, false)
                         : toStore(w, ClientRectLocal(w), true);
  Region vis(own);
  for (Window* a = FindAny(w->parent); a && !a->isRoot; a = FindAny(a->parent))
    vis.Intersect(toStore(a, ClientRectLocal(a), true));
  // Siblings above a window with WS_CLIPSIBLINGS cover it, on every level.
  for (Window* c = w; c && !IsTopLevel(c); c = FindAny(c->parent)) {
    if (!(c->style & WS_CLIPSIBLINGS)) continue;
    Window* p = FindAny(c->parent);
    // Children are listed topmost first, so the walk stops at the window itself. The outer loop
    // ends at the top-level window, so other top-level windows are not cut out.
    for (HWND sib : p->children) {
      if (sib == c->handle) break;
      Window* s = Find(sib);
      if (!s || !(s->style & WS_VISIBLE)) continue;
      POINT o = ClientOriginScreen(p);
      vis.Subtract(RECT{s->window.left + o.x + off.x, s->window.top + o.y + off.y,
                        s->window.right + o.x + off.x, s->window.bottom + o.y + off.y});
    }
  }
  if (w->style & WS_CLIPCHILDREN) {
    POINT o = ClientOriginScreen(w);
    for (HWND ch : w->children) {
      Window* c = Find(ch);
      if (!c || !(c->style & WS_VISIBLE)) continue;
      vis.Subtract(RECT{c->window.left + o.x + off.x, c->window.top + o.y + off.y,
                        c->window.right + o.x + off.x, c->window.bottom + o.y + off.y});
    }
  }
  return vis;
}

// A null filter accepts everything, and -1 accepts only messages without a window. Any other
// filter accepts its window and that window's descendants.
bool HwndMatchesLocked(HWND filter, HWND target) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
  if (target == filter) return true;
  Window* f = Find(filter);
  Window* t = Find(target);
  return f && t && IsDescendant(f, t);
}

}  // namespace win::wm
