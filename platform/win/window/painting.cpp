// Update regions, WM_PAINT and device contexts on the windows' pixel stores.
//
// A window's update region is kept in its client coordinates. Invalidating a
// window whose parent does not clip its children invalidates the children
// below the area too, since the parent's painting covers them. Device
// contexts come from the drawing area's provider (win/detail/surface.h).
#include <atomic>

#include "gdi_bridge.h"
#include "wm.h"
#include "win/detail/surface.h"

namespace win::detail {

namespace {
// Null until a provider is set. MakeDc then returns null, and ReleaseDC skips the provider's
// release call.
std::atomic<DcProvider*> gProvider{nullptr};
}

void SetDcProvider(DcProvider* provider) { gProvider.store(provider); }
DcProvider* GetDcProvider() { return gProvider.load(); }

}  // namespace win::detail

namespace win::wm {

// Either reason is enough for WM_PAINT: a non-empty update region, or a paint requested through
// RDW_INTERNALPAINT with nothing invalid. While redraw is off along the chain neither counts.
bool NeedsPaintLocked(Window* w) { return (!w->update.Empty() || w->internalPaint) && !RedrawOffChain(w); }

// Takes `area` in w's client coordinates and needs the lock held. `children` covers only this
// level; below it each child's own WS_CLIPCHILDREN decides whether the recursion goes deeper.
void InvalidateLocked(Window* w, const Region& area, bool erase, bool children) {
  if (!VisibleChain(w)) return;  // hidden windows are repainted whole when shown
  // Turned back on, the window is redrawn by whoever turned it off.
  if (RedrawOffChain(w)) return;
  // The stored part is clipped to the client area, while the children below are tested against the
  // unclipped `area`.
  Region own = area;
  own.Intersect(ClientRectLocal(w));
  if (!own.Empty()) {
    w->update.Add(own);
    // The flag is only ever set here, so a later invalidation without erase does not cancel an
    // earlier one that asked for it.
    if (erase) w->erase = true;
    if (w->queue) Wake(*w->queue, QS_PAINT);
  }
  if (!children) return;
  for (HWND h : w->children) {
    Window* c = Find(h);
    // A hidden child ends the walk for its whole subtree.
    if (!c || !(c->style & WS_VISIBLE)) continue;
    Region sub = area;
    // A child's window and client rectangles are in its parent's client coordinates, so the
    // overlap is cut there and then shifted into the child's. With area (0,0,50,50) and a
    // frameless child at (10,20,110,120), the overlap (10,20,50,50) becomes (0,0,40,30).
    sub.Intersect(c->window);
    if (sub.Empty()) continue;
    sub.Offset(-c->client.left, -c->client.top);
    InvalidateLocked(c, sub, erase, !(c->style & WS_CLIPCHILDREN));
  }
}

// Reaches the visible children even when w has WS_CLIPCHILDREN.
void InvalidateWholeLocked(Window* w, bool erase) {
  InvalidateLocked(w, Region(ClientRectLocal(w)), erase, true);
}

// Used for the area w covers in its parent: w->window is already in the parent's client
// coordinates and needs no shift. Passing true for children also repaints siblings that overlap
// it.
void InvalidateParentAreaLocked(Window* w) {
  if (IsTopLevel(w)) return;  // a top-level window has its own store
  if (Window* p = Find(w->parent)) InvalidateLocked(p, Region(w->window), true, true);
}

}  // namespace win::wm

using namespace win::wm;
using win::detail::DcProvider;
using win::detail::GetDcProvider;

namespace {

// Selects the DC's origin and visible region: the client area alone, or the whole window with its
// frame.
enum class DcArea { Client, Window };

// A DC of hwnd (null: the screen) clipped to its visible region and, when given,
// to `paint` (client coordinates).
HDC MakeDc(HWND hwnd, DcArea area, const Region* paint) {
  // Must be called without the lock, which it takes itself. Everything the provider needs is
  // gathered into locals first, so that no Window pointer is used after the lock is dropped for
  // the provider call.
  DcProvider* provider = GetDcProvider();
  Guard g(Mutex());
  State& s = S();
  std::shared_ptr<win::display::Store> store;
  HWND top = nullptr;
  POINT origin{0, 0};
  std::vector<RECT> clip;
  if (!hwnd || hwnd == s.desktop) {
    store = Backend().DesktopSurface();
    clip.push_back(RECT{0, 0, store->width, store->height});
  } else {
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    Window* t = TopLevelOf(w);
    // A message-only window gets no surface of its own and takes the branch below. `top` then
    // stays null, so releasing the DC reports no damage.
    if (!w->messageOnly) store = Backend().Surface(t->handle);
    if (!store) {
      store = Backend().DesktopSurface();  // draws nowhere: no clip rectangles
    } else {
      top = t->handle;
      // Adding `off` turns screen coordinates into store coordinates. A client origin at screen
      // (110,130) with an offset of (-100,-100) gives a DC origin of (10,30).
      POINT off = StoreOffset(w);
      POINT o = area == DcArea::Window ? WindowOriginScreen(w) : ClientOriginScreen(w);
      origin = POINT{o.x + off.x, o.y + off.y};
      Region vis = VisibleRegionLocked(w, area == DcArea::Window);
      if (paint) {
        // `paint` is in client coordinates and must get the same shift as the visible region
        // before the two can be intersected.
        Region p = *paint;
        POINT c = ClientOriginScreen(w);
        p.Offset(c.x + off.x, c.y + off.y);
        vis.Intersect(p);
      }
      clip = vis.Rects();
    }
  }
  if (!provider) return nullptr;
  // The last value is the length of a pixel row in bytes, at four bytes per pixel.
  win::detail::PixelTarget target{store->pixels.data(), store->width, store->height, store->width * 4};
  RECT bounds = Region().Bounds();
  {
    // The box around all clip rectangles is kept in the record; ReleaseDC reports it as damaged,
    // however little was drawn.
    Region all;
    for (const RECT& r : clip) all.Add(r);
    bounds = all.Bounds();
  }
  g.unlock();
  HDC dc = provider->CreateWindowDc(hwnd, target, origin, clip.data(), clip.size());
  g.lock();
  // ReleaseDC and WindowFromDC know a DC only through this record.
  if (dc) S().dcs[dc] = DcRecord{hwnd, top, store, bounds};
  return dc;
}

// Sends WM_ERASEBKGND at once if an erase is pending. The update region stays as it is, so
// WM_PAINT still follows. Call it without the lock, since it sends a message.
void EraseNow(HWND hwnd) {
  Region region;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w || !w->erase) return;
    // Cleared before the message goes out, so the erase is not repeated by a later BeginPaint and
    // a request made by the handler itself is kept.
    w->erase = false;
    region = w->update;
  }
  HDC dc = MakeDc(hwnd, DcArea::Client, &region);
  SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (dc) ReleaseDC(hwnd, dc);
}

// Windows of hwnd's tree (hwnd first) that wait for WM_PAINT.
std::vector<HWND> PendingPaintsLocked(Window* w) {
  // Collects handles rather than pointers, parents before their children, because the caller sends
  // messages between entries and windows may vanish meanwhile.
  std::vector<HWND> out;
  std::function<void(Window*)> walk = [&](Window* x) {
    if (!(x->style & WS_VISIBLE)) return;
    if (NeedsPaintLocked(x)) out.push_back(x->handle);
    for (HWND c : x->children)
      if (Window* cw = Find(c)) walk(cw);
  };
  if (VisibleChain(w)) walk(w);
  return out;
}

// A region takes precedence over a rectangle, and with neither the whole client area is meant. If
// the region's box cannot be read, the whole client area is used as well.
Region AreaOf(Window* w, const RECT* rect, HRGN region) {
  RECT r = ClientRectLocal(w);
  if (region) {
    RECT box;
    if (win::gdi_bridge::RegionBox(region, box)) r = box;
  } else if (rect) {
    r = *rect;
  }
  return Region(r);
}

// A null handle stands for all top-level windows, the desktop's children. The copy lets callers
// work on without holding on to the child list.
std::vector<HWND> TargetsLocked(HWND hwnd) {
  std::vector<HWND> out;
  if (hwnd) {
    if (Find(hwnd)) out.push_back(hwnd);
  } else {
    for (HWND h : FindAny(S().desktop)->children) out.push_back(h);
  }
  return out;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  Guard g(Mutex());
  if (hwnd && !Find(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  for (HWND h : TargetsLocked(hwnd)) {
    Window* w = Find(h);
    // With a null handle the rectangle is ignored and each top-level window is invalidated whole.
    InvalidateLocked(w, AreaOf(w, hwnd ? rect : nullptr, nullptr), erase != FALSE,
                     !(w->style & WS_CLIPCHILDREN));
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Regions come from the drawing area; their bounding box is invalidated.
  InvalidateLocked(w, AreaOf(w, nullptr, region), erase != FALSE, !(w->style & WS_CLIPCHILDREN));
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Guard g(Mutex());
  Window* w = Find(hwnd);
  if (!w) {
    if (hwnd) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return hwnd == nullptr;
  }
  // Validating a rectangle leaves a requested internal paint standing; only a null rectangle
  // cancels that too.
  if (rect) {
    w->update.Subtract(*rect);
  } else {
    w->update.Clear();
    w->internalPaint = false;
  }
  // With nothing left to paint there is no background left to erase.
  if (w->update.Empty()) w->erase = false;
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return ValidateRect(hwnd, nullptr);
  RECT box;
  // Without the region's shape only a rectangular region can be validated exactly.
  if (!win::gdi_bridge::RegionBox(region, box)) return ValidateRect(hwnd, nullptr);
  return ValidateRect(hwnd, &box);
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  bool needErase;
  RECT bounds;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Read before EraseNow runs, since the WM_ERASEBKGND handler may change the update region. The
    // region is not validated by this call.
    bounds = w->update.Bounds();
    needErase = erase && w->erase && !w->update.Empty();
  }
  if (rect) *rect = bounds;
  if (needErase) EraseNow(hwnd);
  return !RectEmpty(bounds);
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  RECT bounds;
  size_t count;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w || !region) {
      SetLastError(w ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    bounds = w->update.Bounds();
    count = w->update.Rects().size();
  }
  if (!win::gdi_bridge::SetRegionToRect(region, bounds)) return 0;
  if (erase) EraseNow(hwnd);
  // These are the GDI region codes: 1 for empty, 2 for a single rectangle, 3 for several; the 0
  // returned above is the error code.
  return count == 0 ? 1 : count == 1 ? 2 : 3;
}

// Sends WM_PAINT directly to the window and its visible descendants that need it, without going
// through the message queue.
BOOL UpdateWindow(HWND hwnd) {
  std::vector<HWND> pending;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    pending = PendingPaintsLocked(w);
  }
  for (HWND h : pending) {
    bool still;
    {
      Guard g(Mutex());
      Window* w = Find(h);
      // Checked again for each window, because an earlier WM_PAINT may have validated or destroyed
      // it.
      still = w && NeedsPaintLocked(w);
      // Cleared before sending, so a handler that never calls BeginPaint is not asked again for
      // the same internal paint.
      if (still) w->internalPaint = false;
    }
    if (still) SendMessageA(h, WM_PAINT, 0, 0);
  }
  return TRUE;
}

// Applies the flags in a fixed order under the lock: invalidate, internal paint, validate, then
// the cancelling flags. Erasing and painting come last with the lock released, because they send
// messages.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::vector<HWND> targets;
  {
    Guard g(Mutex());
    if (hwnd && !Find(hwnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    targets = TargetsLocked(hwnd);
    for (HWND h : targets) {
      Window* w = Find(h);
      Region area = AreaOf(w, hwnd ? rect : nullptr, hwnd ? region : nullptr);
      // RDW_ALLCHILDREN wins over RDW_NOCHILDREN; with neither, the window's WS_CLIPCHILDREN style
      // decides.
      bool children = (flags & RDW_ALLCHILDREN) ||
                      (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
      if (flags & RDW_INVALIDATE) InvalidateLocked(w, area, (flags & RDW_ERASE) != 0, children);
      if (flags & RDW_INTERNALPAINT) {
        w->internalPaint = true;
        if (w->queue) Wake(*w->queue, QS_PAINT);
      }
      if (flags & RDW_VALIDATE) {
        // Works on a copy of the area per window, shifted into each child's client coordinates. No
        // clipping is needed, as subtracting pixels outside an update region changes nothing.
        std::function<void(Window*, Region)> validate = [&](Window* x, Region a) {
          x->update.Subtract(a);
          if (x->update.Empty() || (flags & RDW_NOERASE)) x->erase = false;
          if (!(flags & RDW_ALLCHILDREN)) return;
          for (HWND c : x->children)
            if (Window* cw = Find(c)) {
              Region sub = a;
              sub.Offset(-cw->client.left, -cw->client.top);
              validate(cw, sub);
            }
        };
        validate(w, area);
      }
      if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
      if ((flags & RDW_NOERASE) && !(flags & RDW_ERASE)) w->erase = false;
    }
  }
  for (HWND h : targets) {
    // Erasing first clears the erase flag, so the BeginPaint that follows does not erase a second
    // time unless it was asked for again.
    if (flags & (RDW_ERASENOW | RDW_UPDATENOW)) EraseNow(h);
    if (flags & RDW_UPDATENOW) UpdateWindow(h);
  }
  return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

// Takes over the whole update region and resets the paint state in one step under the lock.
// Whatever is invalidated from then on, even by the messages sent below, belongs to the next
// WM_PAINT.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *paint = PAINTSTRUCT{};
  Region region;
  bool erase;
  bool frame;
  {
    Guard g(Mutex());
    Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // The frame, its caption, the scroll bars and the menu bar are drawn by the
    // default WM_NCPAINT: whatever lies between the window and its client area.
    frame = !EqualRect(&w->client, &w->window);
    // Paired with the call in EndPaint that passes false.
    CaretHideForPaintLocked(hwnd, true);
    region = w->update;
    // The client area may have shrunk since the region was recorded.
    region.Intersect(ClientRectLocal(w));
    erase = w->erase;
    w->update.Clear();
    w->erase = false;
    w->internalPaint = false;
    paint->rcPaint = region.Bounds();
  }
  // A wParam of 1 asks for the entire frame rather than a region of it.
  if (frame) SendMessageA(hwnd, WM_NCPAINT, 1, 0);
  HDC dc = MakeDc(hwnd, DcArea::Client, &region);
  paint->hdc = dc;
  // fErase ends up true only when an erase was pending and the handler returned 0, which leaves
  // the background to the painter.
  if (erase) paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  // The DC goes first, so its damage is reported before the caret's hiding ends.
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  Guard g(Mutex());
  CaretHideForPaintLocked(hwnd, false);
  return TRUE;
}

HDC GetDC(HWND hwnd) { return MakeDc(hwnd, DcArea::Client, nullptr); }

HDC GetDCEx(HWND hwnd, HRGN, DWORD) { return MakeDc(hwnd, DcArea::Client, nullptr); }

HDC GetWindowDC(HWND hwnd) { return MakeDc(hwnd, hwnd ? DcArea::Window : DcArea::Client, nullptr); }

// The record found by `dc` decides everything; the window argument is not used. Must be called
// without the lock.
int ReleaseDC(HWND, HDC dc) {
  DcRecord record;
  DcProvider* provider = GetDcProvider();
  {
    Guard g(Mutex());
    auto it = S().dcs.find(dc);
    if (it == S().dcs.end()) return 0;
    record = it->second;
    // Removed before the provider is called, so a second release of the same DC finds nothing and
    // returns 0.
    S().dcs.erase(it);
  }
  if (provider) provider->ReleaseWindowDc(dc);
  Guard g(Mutex());
  // Screen DCs have no top-level window in their record and report no damage.
  if (record.top && !RectEmpty(record.bounds)) Backend().Damage(record.top, record.bounds);
  return 1;
}

// Gives null both for an unknown DC and for one made with a null window.
HWND WindowFromDC(HDC dc) {
  Guard g(Mutex());
  auto it = S().dcs.find(dc);
  return it == S().dcs.end() ? nullptr : it->second.hwnd;
}
