// A rectangle the user moves and resizes with the mouse: drawn with an outline,
// hatching and eight square handles as its style asks, hit-tested by handle, and
// tracked in a modal mouse loop.
//
// m_rect may be inverted (right < left or bottom < top). HitTest names handles by
// the corners and sides of m_rect as stored, so hitTopLeft is the handle at
// (m_rect.left, m_rect.top) wherever that lies; NormalizeHit turns such a handle
// into the one at that place on screen.
#pragma once

#include "mfc/Geometry.h"
#include "win/base.h"

class CDC;
class CWnd;

class CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker();
  CRectTracker(LPCRECT rect, UINT style);
  virtual ~CRectTracker() = default;

  CRect m_rect;
  UINT m_nStyle = 0;
  int m_nHandleSize = 4;  // handles and the hatched border, in pixels
  CSize m_sizeMin;        // the smallest size a resize leaves, each way

  // Draws on `dc` in black, in the coordinates of m_rect.
  void Draw(CDC* dc) const;
  // m_rect normalised, with the handles and the border outside it.
  void GetTrueRect(LPRECT trueRect) const;
  // For WM_SETCURSOR of `wnd`: sets the sizing or moving cursor when the mouse is
  // over the tracker in the client area and returns TRUE, else FALSE.
  BOOL SetCursor(CWnd* wnd, UINT hitTest) const;
  int HitTest(CPoint point) const;
  int NormalizeHit(int handle) const;

  // Runs the modal loop from the button press at `point` (client coordinates of
  // `wnd`) on the handle under it: mouse moves change m_rect (through AdjustRect,
  // then OnChangedRect) and draw the band, until the left button is released.
  // Esc, the right button, a lost capture or WM_QUIT (put back) cancel: m_rect is
  // restored. TRUE when the button was released with m_rect changed. Without
  // `allowInvert` the rectangle keeps its orientation; resizes keep m_sizeMin.
  // The band is clipped to `clipTo`'s client area when given.
  BOOL Track(CWnd* wnd, CPoint point, BOOL allowInvert = FALSE, CWnd* clipTo = nullptr);
  // Draws a new rectangle from `point` to where the button is released; m_rect is
  // normalised at the end. TRUE when it is not empty.
  BOOL TrackRubberBand(CWnd* wnd, CPoint point, BOOL allowInvert = TRUE);

  // Draws (and, drawn again at the same place, removes) the band of a tracking
  // loop on `dc`, a context of `wnd`.
  virtual void DrawTrackerRect(LPCRECT rect, CWnd* clipTo, CDC* dc, CWnd* wnd);
  // Called with the new rectangle at each move of a tracking loop; may change it.
  virtual void AdjustRect(int handle, LPRECT rect);
  // Called after m_rect changed during a tracking loop.
  virtual void OnChangedRect(const CRect& oldRect);
  // Bit n set: handle n is shown. The corners always; the middle of a side when
  // the side is at least three handles long.
  virtual UINT GetHandleMask() const;
  virtual int GetHandleSize() const;

 protected:
  // The handle's square on screen for a handle named by its place on screen.
  void GetHandleRect(int visibleHandle, CRect* rect) const;

 private:
  enum class Minimum { Keep, Ignore };
  BOOL TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo, Minimum minimum);
  void Resize(int handle, CPoint delta, const CRect& original, Minimum minimum);

  BOOL m_bAllowInvert = FALSE;
};
