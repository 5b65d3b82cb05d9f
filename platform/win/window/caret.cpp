// The caret: one per thread, drawn by inverting its rectangle in the window's
// pixel store (clipped to what is visible of the window) and blinking on the
// thread's own message wait. SetCaretBlinkTime(INFINITE) stops the blinking.
#include "wm.h"

namespace win::wm {

namespace {

// Inverts the caret's pixels, so a second call over the same ones restores them; callers must keep
// c.drawn in step. The position goes from client to screen to store coordinates. The mask leaves
// the top byte of each pixel alone.
void XorCaretLocked(Caret& c) {
  Window* w = Find(c.hwnd);
  if (!w) return;
  Window* top = TopLevelOf(w);
  auto store = Backend().Surface(top->handle);
  if (!store) return;
  POINT off = StoreOffset(w);
  POINT o = ClientOriginScreen(w);
  RECT r{c.pos.x + o.x + off.x, c.pos.y + o.y + off.y, c.pos.x + o.x + off.x + c.width,
         c.pos.y + o.y + off.y + c.height};
  Region area = VisibleRegionLocked(w, false);
  area.Intersect(r);
  area.Intersect(RECT{0, 0, store->width, store->height});
  for (const RECT& part : area.Rects())
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = store->pixels.data() + static_cast<size_t>(y) * store->width;
      for (int x = part.left; x < part.right; ++x) row[x] ^= 0x00FFFFFF;
    }
  if (!area.Empty()) Backend().Damage(top->handle, area.Bounds());
}

bool Shown(const Caret& c) { return c.hwnd && c.hideLevel == 0 && c.paintHide == 0; }

void EraseLocked(Caret& c) {
  if (!c.drawn) return;
  XorCaretLocked(c);
  c.drawn = false;
}

// Does nothing if already drawn, since a second inversion would erase it. A blinkDue of 0 means no
// blinking; otherwise it holds the time of the next toggle.
void DrawLocked(ThreadQueue& q) {
  Caret& c = q.caret;
  if (!Shown(c) || c.drawn) return;
  XorCaretLocked(c);
  c.drawn = true;
  UINT blink = S().caretBlinkTime;
  c.blinkDue = blink == INFINITE ? 0 : NowMs() + blink;
  Wake(q, QS_TIMER);
}

}  // namespace

// A late call toggles once and counts the next interval from now: with 500 ms, due at 1500 and
// called at 1730, the next is 2230.
void CaretBlinkLocked(ThreadQueue& q) {
  Caret& c = q.caret;
  if (!Shown(c) || !c.blinkDue || NowMs() < c.blinkDue) return;
  XorCaretLocked(c);
  c.drawn = !c.drawn;
  c.blinkDue = NowMs() + S().caretBlinkTime;
}

// The erase must come before the window is repainted, or the later inversion would mark fresh
// pixels. paintHide is separate from hideLevel and nests, so the caret returns only when both are
// 0.
void CaretHideForPaintLocked(HWND hwnd, bool hide) {
  ThreadQueue& q = Queue();
  Caret& c = q.caret;
  if (!c.hwnd || c.hwnd != hwnd) return;
  if (hide) {
    EraseLocked(c);
    ++c.paintHide;
  } else if (c.paintHide > 0) {
    --c.paintHide;
    DrawLocked(q);
  }
}

// Also covers a caret in a descendant of w. Must run while the caret's window can still be found,
// because erasing looks it up.
void DestroyCaretOfLocked(Window* w) {
  ThreadQueue& q = Queue();
  Window* owner = Find(q.caret.hwnd);
  if (owner && (owner == w || IsDescendant(w, owner))) {
    EraseLocked(q.caret);
    q.caret = Caret{};
  }
}

}  // namespace win::wm

using namespace win::wm;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w || w->threadId != ThreadId()) {
    SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  ThreadQueue& q = Queue();
  // The old caret's rectangle is needed to erase it, so this precedes the reset.
  EraseLocked(q.caret);
  q.caret = Caret{};
  q.caret.hwnd = hwnd;
  q.caret.width = width > 0 ? width : MetricLocked(SM_CXBORDER);
  q.caret.height = height > 0 ? height : MetricLocked(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret() {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  if (!q.caret.hwnd) return FALSE;
  EraseLocked(q.caret);
  q.caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  Caret& c = q.caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hideLevel == 0) return FALSE;
  // Hides add up: two HideCaret calls need two of these.
  if (--c.hideLevel == 0) DrawLocked(q);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Guard g(Mutex());
  Caret& c = Queue().caret;
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  EraseLocked(c);
  ++c.hideLevel;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Guard g(Mutex());
  ThreadQueue& q = Queue();
  Caret& c = q.caret;
  if (!c.hwnd) return FALSE;
  // An unchanged position keeps the blink phase; a real move redraws a shown caret at once and
  // restarts its interval.
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  EraseLocked(c);
  c.pos = POINT{x, y};
  DrawLocked(q);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  Guard g(Mutex());
  Caret& c = Queue().caret;
  if (!point || !c.hwnd) return FALSE;
  *point = c.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() {
  Guard g(Mutex());
  return S().caretBlinkTime;
}

BOOL SetCaretBlinkTime(UINT ms) {
  Guard g(Mutex());
  S().caretBlinkTime = ms;
  Caret& c = Queue().caret;
  // The time is shared, but only the calling thread's caret is rescheduled here.
  if (Shown(c)) c.blinkDue = ms == INFINITE ? 0 : NowMs() + ms;
  if (ms == INFINITE && Shown(c) && !c.drawn) {
    XorCaretLocked(c);  // a caret that stops blinking stays visible
    c.drawn = true;
  }
  return TRUE;
}
