/*
 * Draws a rectangle with borders and resize handles and lets the user drag it with the mouse.
 * Track hit-tests the press and hands the handle to TrackHandle, which runs its own message loop;
 * each mouse move there goes through Resize, AdjustRect, the band drawing and OnChangedRect.
 * m_rect may be inverted, with left beyond right or top beyond bottom, so drawing and hit testing
 * work on a normalized copy, and NormalizeHit translates between the handle seen on screen and the
 * stored edges.
 */
#include "mfc/CRectTracker.h"

#include <cstdlib>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CWnd.h"

namespace {

// Which edges of m_rect a handle moves.
enum class Edge { None, Low, High };
// On x, Low is left and High is right; on y, Low is top and High is bottom.
struct HandleEdges {
  Edge x;
  Edge y;
};

// Indexed by hit code: corners 0 to 3 clockwise from top left, sides 4 to 7 clockwise from the
// top, then 8 for the middle, which moves no single edge.
const HandleEdges kEdges[9] = {
    {Edge::Low, Edge::Low},   {Edge::High, Edge::Low},  {Edge::High, Edge::High},
    {Edge::Low, Edge::High},  {Edge::None, Edge::Low},  {Edge::High, Edge::None},
    {Edge::None, Edge::High}, {Edge::Low, Edge::None},  {Edge::None, Edge::None},
};

// The handle across the vertical and across the horizontal axis.
const int kMirrorX[9] = {1, 0, 3, 2, 4, 7, 6, 5, 8};
const int kMirrorY[9] = {3, 2, 1, 0, 6, 5, 4, 7, 8};

CRect Normalized(const CRect& rect) {
  CRect result = rect;
  result.NormalizeRect();
  return result;
}

// Keeps `moving` at least `minimum` from `fixed`: on the side it started from,
// or with `allowInvert` on whichever side it is now.
int KeepDistance(int moving, int fixed, int started, int minimum, bool allowInvert) {
  // With fixed 100, started 20 and minimum 16, direction is -1. Moving to 95 gives 84. Moving to
  // 130 also gives 84 without inversion but stays 130 with it, and 106 with inversion is pushed
  // out to 116.
  const int direction = started >= fixed ? 1 : -1;
  const int along = (moving - fixed) * direction;
  if (!allowInvert) return along < minimum ? fixed + direction * minimum : moving;
  if (std::abs(moving - fixed) >= minimum) return moving;
  return fixed + (along >= 0 ? direction : -direction) * minimum;
}

// Restores the drawing state a scope changed.
class SavedDC {
 public:
  explicit SavedDC(CDC* dc) : m_dc(dc), m_saved(dc->SaveDC()) {}
  ~SavedDC() { m_dc->RestoreDC(m_saved); }
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;

 private:
  CDC* m_dc;
  int m_saved;
};

// Mouse coordinates are relative to the window the message was sent to, which may not be wnd. The
// signed extraction matters because a captured mouse can be left of or above the client area,
// giving negative values.
CPoint ClientPoint(const MSG& msg, CWnd* wnd) {
  CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
  if (msg.hwnd != wnd->m_hWnd) ::MapWindowPoints(msg.hwnd, wnd->m_hWnd, &point, 1);
  return point;
}

}  // namespace

// m_nHandleSize is read here, so it must be declared before m_sizeMin in the class to be
// initialized first.
CRectTracker::CRectTracker() : m_sizeMin(m_nHandleSize * 2, m_nHandleSize * 2) {}

CRectTracker::CRectTracker(LPCRECT rect, UINT style) : CRectTracker() {
  if (rect != nullptr) m_rect = *rect;
  m_nStyle = style;
}

int CRectTracker::GetHandleSize() const { return m_nHandleSize; }

UINT CRectTracker::GetHandleMask() const {
  const CRect rect = Normalized(m_rect);
  const int size = GetHandleSize();
  // The low four bits are the corners, which are present at any size. A side handle needs room for
  // three squares: with size 6, width 18 adds top and bottom and width 17 doesn't.
  UINT mask = 0x0F;
  if (rect.Width() >= 3 * size) mask |= (1u << hitTop) | (1u << hitBottom);
  if (rect.Height() >= 3 * size) mask |= (1u << hitLeft) | (1u << hitRight);
  return mask;
}

// Takes the position on screen, not the stored handle. With size 6 and edges 10 and 50, the low
// square starts at 10 inside or 4 outside, the high one at 44 or 50, and the middle one at 27.
void CRectTracker::GetHandleRect(int visibleHandle, CRect* rect) const {
  const CRect bounds = Normalized(m_rect);
  const int size = GetHandleSize();
  const bool outside = (m_nStyle & resizeOutside) != 0;
  auto start = [&](Edge edge, int low, int high) {
    switch (edge) {
      case Edge::Low: return outside ? low - size : low;
      case Edge::High: return outside ? high : high - size;
      case Edge::None: break;
    }
    return (low + high) / 2 - size / 2;
  };
  const HandleEdges edges = kEdges[visibleHandle];
  const int x = start(edges.x, bounds.left, bounds.right);
  const int y = start(edges.y, bounds.top, bounds.bottom);
  *rect = CRect(x, y, x + size, y + size);
}

void CRectTracker::GetTrueRect(LPRECT trueRect) const {
  CRect rect = Normalized(m_rect);
  if (m_nStyle & (resizeOutside | hatchedBorder)) rect.InflateRect(GetHandleSize(), GetHandleSize());
  *trueRect = rect;
}

// With left 50 and right 10, the handle seen at top left moves the stored right edge, so 0 becomes
// 1. hitNothing passes through unchanged.
int CRectTracker::NormalizeHit(int handle) const {
  if (handle < hitTopLeft || handle > hitMiddle) return handle;
  if (m_rect.right < m_rect.left) handle = kMirrorX[handle];
  if (m_rect.bottom < m_rect.top) handle = kMirrorY[handle];
  return handle;
}

int CRectTracker::HitTest(CPoint point) const {
  // Handles are tried before the body because inside handles lie on top of it.
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
      if (!(mask & (1u << handle))) continue;
      CRect square;
      GetHandleRect(handle, &square);
      // Mirroring is its own inverse: the place on screen names the stored handle.
      if (square.PtInRect(point)) return NormalizeHit(handle);
    }
  }
  CRect body = Normalized(m_rect);
  if (m_nStyle & hatchedBorder) body.InflateRect(GetHandleSize(), GetHandleSize());
  return body.PtInRect(point) ? hitMiddle : hitNothing;
}

BOOL CRectTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
  if (wnd == nullptr || hitTest != HTCLIENT) return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  wnd->ScreenToClient(&point);
  const int handle = HitTest(point);
  if (handle == hitNothing) return FALSE;
  // Ordered by place on screen, so the stored handle from HitTest goes through NormalizeHit again
  // before the lookup.
  static const LPCSTR kCursors[9] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                     IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
  ::SetCursor(::LoadCursorA(nullptr, kCursors[NormalizeHit(handle)]));
  return TRUE;
}

void CRectTracker::Draw(CDC* dc) const {
  if (dc == nullptr) return;
  SavedDC saved(dc);
  const CRect rect = Normalized(m_rect);
  const int size = GetHandleSize();
  dc->SetBkMode(TRANSPARENT);
  if (m_nStyle & (hatchInside | hatchedBorder)) {
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
    dc->SelectStockObject(NULL_PEN);
    dc->SelectObject(&hatch);
    // Rectangle leaves out the last row and column under a null pen.
    if (m_nStyle & hatchInside) dc->Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    // Four strips form the frame: top and bottom run the full outer width, and the sides fill the
    // height between them.
    if (m_nStyle & hatchedBorder) {
      CRect outer = rect;
      outer.InflateRect(size, size);
      dc->Rectangle(outer.left, outer.top, outer.right + 1, rect.top + 1);
      dc->Rectangle(outer.left, rect.bottom, outer.right + 1, outer.bottom + 1);
      dc->Rectangle(outer.left, rect.top, rect.left + 1, rect.bottom + 1);
      dc->Rectangle(rect.right, rect.top, outer.right + 1, rect.bottom + 1);
    }
  }
  if (m_nStyle & (solidLine | dottedLine)) {
    CPen pen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rect);
  }
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
      if (!(mask & (1u << handle))) continue;
      CRect square;
      GetHandleRect(handle, &square);
      dc->FillSolidRect(&square, RGB(0, 0, 0));
    }
  }
}

// DrawFocusRect inverts pixels with XOR, so a second call with the same rectangle and clip erases
// the first. TrackHandle relies on this pairing.
void CRectTracker::DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd) {
  if (rect == nullptr || dc == nullptr) return;
  SavedDC saved(dc);
  if (clipTo != nullptr && wnd != nullptr && clipTo != wnd) {
    CRect clip;
    clipTo->GetClientRect(&clip);
    clipTo->MapWindowPoints(wnd, &clip);
    dc->IntersectClipRect(&clip);
  }
  const CRect band = Normalized(CRect(*rect));
  dc->DrawFocusRect(&band);
}

// Called after each Resize and before the comparison with the previous rectangle, so an edit made
// here shapes both the band and the result.
void CRectTracker::AdjustRect(int, LPRECT) {}

// Receives the rectangle as it was; m_rect already holds the new one.
void CRectTracker::OnChangedRect(const CRect&) {}

BOOL CRectTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo) {
  const int handle = HitTest(point);
  if (handle == hitNothing) return FALSE;
  m_bAllowInvert = allowInvert;
  return TrackHandle(handle, wnd, point, clipTo, Minimum::Keep);
}

BOOL CRectTracker::TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert) {
  m_bAllowInvert = allowInvert;
  // Starts from an empty rectangle at the press point, which replaces any earlier m_rect even when
  // the drag is cancelled.
  m_rect = CRect(point, point);
  const BOOL changed = TrackHandle(hitBottomRight, wnd, point, nullptr, Minimum::Ignore);
  m_rect.NormalizeRect();
  return changed && !m_rect.IsRectEmpty();
}

void CRectTracker::Resize(int handle, CPoint delta, const CRect& original, Minimum minimum) {
  // Starts over from the original each time, since delta is the total movement since the press;
  // adding it to the current m_rect would count earlier moves again.
  m_rect = original;
  if (handle == hitMiddle) {
    m_rect.OffsetRect(delta.x, delta.y);
    return;
  }
  const HandleEdges edges = kEdges[handle];
  const bool keep = minimum == Minimum::Keep;
  const bool invert = m_bAllowInvert != FALSE;
  if (edges.x == Edge::Low) {
    m_rect.left += delta.x;
    if (keep) m_rect.left = KeepDistance(m_rect.left, original.right, original.left, m_sizeMin.cx, invert);
  } else if (edges.x == Edge::High) {
    m_rect.right += delta.x;
    if (keep) m_rect.right = KeepDistance(m_rect.right, original.left, original.right, m_sizeMin.cx, invert);
  }
  if (edges.y == Edge::Low) {
    m_rect.top += delta.y;
    if (keep) m_rect.top = KeepDistance(m_rect.top, original.bottom, original.top, m_sizeMin.cy, invert);
  } else if (edges.y == Edge::High) {
    m_rect.bottom += delta.y;
    if (keep) m_rect.bottom = KeepDistance(m_rect.bottom, original.top, original.bottom, m_sizeMin.cy, invert);
  }
  // Without inversion a band dragged past its start collapses: from x 40 to 30, right is put back
  // to 40 and the width is 0, so TrackRubberBand reports FALSE.
  if (!invert && minimum == Minimum::Ignore) {
    if ((m_rect.right - m_rect.left) * (original.right >= original.left ? 1 : -1) < 0) m_rect.right = m_rect.left;
    if ((m_rect.bottom - m_rect.top) * (original.bottom >= original.top ? 1 : -1) < 0) m_rect.bottom = m_rect.top;
  }
}

// The loop's states: tracking until the left button goes up (committed) or Esc,
// the right button, a lost capture or WM_QUIT (cancelled). The band drawn last
// is removed on either way out.
BOOL CRectTracker::TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo, Minimum minimum) {
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return FALSE;
  // Finishes pending painting before a band is drawn, since a repaint beneath a visible band would
  // upset the XOR erase.
  wnd->UpdateWindow();
  wnd->SetCapture();
  if (::GetCapture() != wnd->m_hWnd) return FALSE;

  const CRect original = m_rect;
  CRect drawn;
  bool bandShown = false;
  bool committed = false;
  bool cancelled = false;
  CClientDC dc(wnd);
  while (!committed && !cancelled) {
    MSG msg{};
    // WM_QUIT is posted again so that the outer message loop also sees it and ends.
    if (!::GetMessageA(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      cancelled = true;
      break;
    }
    if (::GetCapture() != wnd->m_hWnd) {
      cancelled = true;
      break;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        const CPoint at = ClientPoint(msg, wnd);
        const CRect before = m_rect;
        Resize(handle, CPoint(at.x - point.x, at.y - point.y), original, minimum);
        AdjustRect(handle, &m_rect);
        if (!m_rect.EqualRect(&before)) {
          // The old band has to be erased from drawn, the rectangle last painted, because m_rect
          // has already moved on.
          if (bandShown) DrawTrackerRect(&drawn, clipTo, &dc, wnd);
          drawn = m_rect;
          DrawTrackerRect(&drawn, clipTo, &dc, wnd);
          bandShown = true;
          OnChangedRect(before);
        }
        // The release runs through the same resize as a move, so its position counts.
        committed = msg.message == WM_LBUTTONUP;
        break;
      }
      case WM_KEYDOWN:
        cancelled = msg.wParam == VK_ESCAPE;
        break;
      case WM_RBUTTONDOWN:
        cancelled = true;
        break;
      default:
        ::DispatchMessageA(&msg);
        break;
    }
  }
  if (bandShown) DrawTrackerRect(&drawn, clipTo, &dc, wnd);
  if (::GetCapture() == wnd->m_hWnd) ::ReleaseCapture();
  if (cancelled) {
    const CRect last = m_rect;
    m_rect = original;
    // Code that followed the drag through this hook gets one more call, to return to the original.
    if (!m_rect.EqualRect(&last)) OnChangedRect(last);
    return FALSE;
  }
  // A click without movement, or a drag back to the start, reports FALSE.
  return !m_rect.EqualRect(&original);
}
