// A set of pixels as disjoint rectangles: update regions and visible regions.
#pragma once

#include <vector>

#include "win/base.h"

namespace win::wm {

// Add is the only operation that could introduce an overlap, and it stores just the uncovered
// parts of its argument.
class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool Empty() const { return rects_.empty(); }
  // The reference shows the live list, so copy it before changing the region.
  const std::vector<RECT>& Rects() const { return rects_; }
  RECT Bounds() const;
  bool Contains(POINT p) const;

  void Clear() { rects_.clear(); }
  void Add(const RECT& r);
  void Add(const Region& other);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Intersect(const RECT& r);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

 private:
  // Neither sorted nor merged; holds no empty rectangle.
  std::vector<RECT> rects_;
};

bool RectEmpty(const RECT& r);
RECT RectIntersection(const RECT& a, const RECT& b);

}  // namespace win::wm
