/*
 * Keeps sets of pixels as lists of non-empty rectangles that do not overlap, and does the set
 * arithmetic on them. Adding and subtracting both rest on one step that cuts a rectangle into the
 * bands lying outside another, while intersecting keeps the pairwise overlaps. Right and bottom
 * edges are exclusive throughout, so rectangles that merely touch share no pixel. Neighbouring
 * pieces are not merged again, so the number of rectangles depends on the order of operations, not
 * just on the shape. There is no locking here; callers guard shared regions themselves.
 */
#include "region.h"

#include <algorithm>

namespace win::wm {

// Inverted rectangles count as empty too: (5,0,3,10) has right below left.
bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT RectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that miss each other would give an inverted result, so a plain zero rectangle is
  // returned instead.
  if (RectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

namespace {

// Appends to `out` the parts of `a` that lie outside `b` (at most four bands).
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT cut = RectIntersection(a, b);
  if (RectEmpty(cut)) {
    out.push_back(a);
    return;
  }
  // The top and bottom bands take the full width, the side bands only the height of the cut, so no
  // two overlap. Taking (3,4,6,7) from (0,0,10,10) leaves (0,0,10,4), (0,7,10,10), (0,4,3,7) and
  // (6,4,10,7): 91 of 100 pixels.
  if (a.top < cut.top) out.push_back(RECT{a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back(RECT{a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back(RECT{a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back(RECT{cut.right, cut.top, a.right, cut.bottom});
}

}  // namespace

Region::Region(const RECT& r) {
  // Empty rectangles are never stored, which lets Empty() look at the list alone.
  if (!RectEmpty(r)) rects_.push_back(r);
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool Region::Contains(POINT p) const {
  for (const RECT& r : rects_)
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return true;
  return false;
}

void Region::Add(const RECT& r) {
  if (RectEmpty(r)) return;
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<RECT> pieces{r};
  // Each stored rectangle cuts away what it already covers. Adding (5,0,15,10) to a region of
  // (0,0,10,10) stores just (10,0,15,10).
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) SubtractInto(p, have, next);
    pieces.swap(next);
    // Nothing of r is left, so it was covered already.
    if (pieces.empty()) return;
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
  for (const RECT& r : other.rects_) Add(r);
}

void Region::Subtract(const RECT& r) {
  if (RectEmpty(r)) return;
  std::vector<RECT> next;
  for (const RECT& have : rects_) SubtractInto(have, r, next);
  rects_.swap(next);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.rects_) Subtract(r);
}

void Region::Intersect(const RECT& r) {
  std::vector<RECT> next;
  for (const RECT& have : rects_) {
    RECT cut = RectIntersection(have, r);
    if (!RectEmpty(cut)) next.push_back(cut);
  }
  rects_.swap(next);
}

// Overlaps every pair. Since neither list has overlaps within itself, the results are disjoint
// too, and an empty `other` empties the region.
void Region::Intersect(const Region& other) {
  std::vector<RECT> next;
  for (const RECT& have : rects_)
    for (const RECT& r : other.rects_) {
      RECT cut = RectIntersection(have, r);
      if (!RectEmpty(cut)) next.push_back(cut);
    }
  rects_.swap(next);
}

// Moving all rectangles by the same distance keeps them disjoint.
void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

}  // namespace win::wm
