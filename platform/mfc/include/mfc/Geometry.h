// Points, sizes and rectangles over the Windows structures, so that each converts
// to the pointer the plain calls take. Rectangles are "normal" when left <= right
// and top <= bottom; the set operations expect normal rectangles, as on Windows.
#pragma once

#include <algorithm>

#include "win/base.h"

// Does integer arithmetic on coordinates, extents and rectangles, with result types that follow
// the geometry: two points subtract to a size, and a point plus a rectangle is the shifted
// rectangle. Named methods and compound operators such as += change the object in place, while the
// binary operators return a new value. A rectangle's right and bottom edges lie just outside it,
// so width is right minus left, and emptiness, hit tests and intersection all follow from that.
// Constructors and edge-moving methods store reversed edges as they come; NormalizeRect is the
// step that sorts them.
class CSize;
class CRect;

// Adds no fields to tagPOINT, so the layout stays two coordinates. CRect::TopLeft and BottomRight
// depend on this when they view a corner of a rectangle as a CPoint.
class CPoint : public tagPOINT {
 public:
  CPoint() : tagPOINT{0, 0} {}
  CPoint(int x0, int y0) : tagPOINT{x0, y0} {}
  CPoint(POINT p) : tagPOINT(p) {}  // NOLINT: converts implicitly
  explicit CPoint(SIZE s) : tagPOINT{s.cx, s.cy} {}
  // The x coordinate in the low word, y in the high word (both signed).
  explicit CPoint(DWORD packed) : tagPOINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void Offset(SIZE s) { Offset(s.cx, s.cy); }
  void SetPoint(int x0, int y0) {
    x = x0;
    y = y0;
  }

  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator==(const CPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  void operator+=(SIZE s) { Offset(s); }
  void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
  void operator+=(POINT p) { Offset(p); }
  void operator-=(POINT p) { Offset(-p.x, -p.y); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // Only declared here because CSize and CRect are still incomplete types; the bodies follow once
  // both classes are defined.
  inline CSize operator-(POINT p) const;
  inline CRect operator+(const RECT* r) const;
  inline CRect operator-(const RECT* r) const;
};

class CSize : public tagSIZE {
 public:
  CSize() : tagSIZE{0, 0} {}
  CSize(int cx0, int cy0) : tagSIZE{cx0, cy0} {}
  CSize(SIZE s) : tagSIZE(s) {}  // NOLINT: converts implicitly
  explicit CSize(POINT p) : tagSIZE{p.x, p.y} {}
  // The SHORT casts sign-extend each half: 0x0005FFFE gives cx = -2 and cy = 5, where the bare low
  // word would be 65534.
  explicit CSize(DWORD packed) : tagSIZE{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))} {}

  void SetSize(int cx0, int cy0) {
    cx = cx0;
    cy = cy0;
  }
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator==(const CSize& s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  void operator+=(SIZE s) {
    cx += s.cx;
    cy += s.cy;
  }
  void operator-=(SIZE s) {
    cx -= s.cx;
    cy -= s.cy;
  }
  CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
  CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
  CPoint operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }
};

class CRect : public tagRECT {
 public:
  CRect() : tagRECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
  CRect(const RECT& r) : tagRECT(r) {}  // NOLINT: converts implicitly
  // Reads through the pointer at once, so it must not be null.
  explicit CRect(const RECT* r) : tagRECT(*r) {}
  // The far corner is the near one plus the size: (10, 20) with size (30, 40) gives edges 10, 20,
  // 40, 60.
  CRect(POINT topLeft, SIZE size) : tagRECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // A reference into this rectangle, not a copy: it relies on left and top being adjacent, like x
  // and y. Writing through it moves that corner alone and so changes the width or height.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Reversed edges count as empty too. Compare IsRectNull, which wants four zeros: (5, 5, 5, 5) is
  // empty but not null.
  BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // Left and top edges are inside, right and bottom are not, so a point on the border shared by
  // two adjacent rectangles belongs to just one of them.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  BOOL EqualRect(const RECT* r) const {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }

  void InflateRect(int dx, int dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  // Each field of r is the amount for its own side, not a position.
  void InflateRect(const RECT* r) {
    left -= r->left;
    top -= r->top;
    right += r->right;
    bottom += r->bottom;
  }
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  // Nothing stops the edges from crossing: 0 to 4 deflated by 3 becomes 3 to 1, which IsRectEmpty
  // reports as empty.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(const RECT* r) {
    left += r->left;
    top += r->top;
    right -= r->right;
    bottom -= r->bottom;
  }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  void MoveToX(int x) {
    // The right edge must move first, while left still holds the old position. With edges 10 and
    // 30, moving to 5 sets right to 25 and then left to 5, keeping the width of 20.
    right += x - left;
    left = x;
  }
  void MoveToY(int y) {
    bottom += y - top;
    top = y;
  }
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // Empty (all zero) and FALSE when the rectangles do not meet.
  BOOL IntersectRect(const RECT* a, const RECT* b) {
    // The larger near edges and the smaller far edges bound the overlap. Rectangles that only
    // touch, such as 0 to 5 and 5 to 9, give 5 to 5, which is empty. Building it in a local lets a
    // or b be this object, as in operator&=.
    CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    *this = r;
    return TRUE;
  }
  // An empty rectangle takes no part; FALSE when the union is empty.
  BOOL UnionRect(const RECT* a, const RECT* b) {
    // Both tests come before any write, since a or b may be this object, as in operator|=.
    bool aEmpty = CRect(*a).IsRectEmpty();
    bool bEmpty = CRect(*b).IsRectEmpty();
    if (aEmpty && bEmpty) {
      SetRectEmpty();
      return FALSE;
    }
    if (aEmpty) *this = *b;
    else if (bEmpty) *this = *a;
    else
      SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom));
    return TRUE;
  }
  // `a` less `b` where that leaves a rectangle; else `a`.
  BOOL SubtractRect(const RECT* a, const RECT* b) {
    CRect r(*a);
    CRect cut;
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    // A cut is made only where the overlap spans one full dimension and touches an edge. From (0,
    // 0, 10, 10), removing (0, 0, 4, 10) leaves (4, 0, 10, 10), but removing (4, 0, 6, 10) would
    // leave two pieces, so nothing changes.
    if (cut.IntersectRect(a, b)) {
      if (cut.top == r.top && cut.bottom == r.bottom) {
        if (cut.left == r.left) r.left = cut.right;
        else if (cut.right == r.right) r.right = cut.left;
      } else if (cut.left == r.left && cut.right == r.right) {
        if (cut.top == r.top) r.top = cut.bottom;
        else if (cut.bottom == r.bottom) r.bottom = cut.top;
      }
    }
    *this = r;
    // When b covers a entirely, the first branch moves left onto right; the result is then zeroed.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    return TRUE;
  }

  bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
  bool operator==(const CRect& r) const { return EqualRect(&r) != 0; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  void operator+=(POINT p) { OffsetRect(p); }
  void operator+=(SIZE s) { OffsetRect(s); }
  void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
  void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
  // Drops the BOOL result; without an overlap this rectangle becomes all zero.
  void operator&=(const RECT& r) { IntersectRect(this, &r); }
  void operator|=(const RECT& r) { UnionRect(this, &r); }
  CRect operator+(POINT p) const {
    CRect r(*this);
    r.OffsetRect(p);
    return r;
  }
  CRect operator-(POINT p) const {
    CRect r(*this);
    r.OffsetRect(-p.x, -p.y);
    return r;
  }
  CRect operator+(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(s);
    return r;
  }
  CRect operator-(SIZE s) const {
    CRect r(*this);
    r.OffsetRect(-s.cx, -s.cy);
    return r;
  }
  CRect operator&(const RECT& other) const {
    CRect r;
    r.IntersectRect(this, &other);
    return r;
  }
  CRect operator|(const RECT& other) const {
    CRect r;
    r.UnionRect(this, &other);
    return r;
  }
};

inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
inline CRect CPoint::operator+(const RECT* r) const {
  CRect result(r);
  result.OffsetRect(x, y);
  return result;
}
// Gives the rectangle relative to this point: from (10, 20), the rectangle (10, 20, 30, 50)
// becomes (0, 0, 20, 30).
inline CRect CPoint::operator-(const RECT* r) const {
  CRect result(r);
  result.OffsetRect(-x, -y);
  return result;
}
