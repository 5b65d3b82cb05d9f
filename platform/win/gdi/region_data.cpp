/*
 * Keeps a set of pixels as horizontal bands from top to bottom, each with its spans from left to
 * right; bands and spans are half-open. Shapes are turned into rows of spans by testing pixel
 * centres, and Append joins equal neighbouring rows into one band. Combine walks two regions over
 * their common row boundaries, with a plain cut to a rectangle as the short way for intersections.
 * Queries such as Contains, Box, Kind and the comparison depend on the order and the joining of
 * bands, so code that builds a region has to go through Append from the top down.
 */
#include "region_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace win::gdi {

namespace {

// The cursor only moves forward, so a caller has to ask for rising y with the same cursor. A null
// result means that y lies in a gap or past the last band.
const std::vector<Span>* SpansAt(const std::vector<Band>& bands, size_t& cursor, int y) {
  while (cursor < bands.size() && bands[cursor].y1 <= y) ++cursor;
  if (cursor < bands.size() && bands[cursor].y0 <= y) return &bands[cursor].spans;
  return nullptr;
}

// Works like SpansAt, but along x: the cursor needs rising x and starts at zero for each new row.
bool Covers(const std::vector<Span>* spans, size_t& cursor, int x) {
  if (!spans) return false;
  while (cursor < spans->size() && (*spans)[cursor].x1 <= x) ++cursor;
  return cursor < spans->size() && (*spans)[cursor].x0 <= x;
}

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Cuts the row at each start and end from both lists, tests the left edge of every piece and joins
// pieces that touch. With a = [0, 10) and b = [5, 15) the cuts are 0, 5, 10, 15: RGN_XOR gives [0,
// 5) and [10, 15), RGN_OR joins all three pieces into [0, 15). A null list counts as empty.
std::vector<Span> CombineSpans(const std::vector<Span>* a, const std::vector<Span>* b, int mode) {
  std::vector<int> xs;
  for (const auto* list : {a, b}) {
    if (!list) continue;
    for (const Span& s : *list) {
      xs.push_back(s.x0);
      xs.push_back(s.x1);
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Span> out;
  size_t ca = 0, cb = 0;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    if (!Apply(mode, Covers(a, ca, xs[i]), Covers(b, cb, xs[i]))) continue;
    if (!out.empty() && out.back().x1 == xs[i]) {
      out.back().x1 = xs[i + 1];
    } else {
      out.push_back({xs[i], xs[i + 1]});
    }
  }
  return out;
}

}  // namespace

// Bands must come in rising order without overlap. Empty ones are dropped, and a band that touches
// the last one with the same spans lengthens it, so equal sets of pixels get equal bands.
void RegionData::Append(int y0, int y1, std::vector<Span> spans) {
  if (spans.empty() || y0 >= y1) return;
  if (!bands_.empty() && bands_.back().y1 == y0 && bands_.back().spans == spans) {
    bands_.back().y1 = y1;
    return;
  }
  bands_.push_back({y0, y1, std::move(spans)});
}

RegionData RegionData::Rect(int left, int top, int right, int bottom) {
  RegionData r;
  // Swapped sides are put right, and a rectangle without width or height gives the empty region.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left < right) r.Append(top, bottom, {{left, right}});
  return r;
}

RegionData RegionData::FromRows(int y0, const std::vector<std::vector<Span>>& rows) {
  RegionData r;
  for (size_t i = 0; i < rows.size(); ++i) {
    int y = y0 + static_cast<int>(i);
    r.Append(y, y + 1, rows[i]);
  }
  return r;
}

// Asks the predicate once for each pixel of the box, at its centre, so the cost grows with the
// area.
RegionData RegionData::FromPredicate(int left, int top, int right, int bottom,
                                     const std::function<bool(double, double)>& inside) {
  std::vector<std::vector<Span>> rows;
  for (int y = top; y < bottom; ++y) {
    std::vector<Span> row;
    for (int x = left; x < right; ++x) {
      if (!inside(x + 0.5, y + 0.5)) continue;
      if (!row.empty() && row.back().x1 == x) {
        row.back().x1 = x + 1;
      } else {
        row.push_back({x, x + 1});
      }
    }
    rows.push_back(std::move(row));
  }
  return FromRows(top, rows);
}

RegionData RegionData::Polygons(const POINT* points, const int* counts, int polygons, int fillMode) {
  RegionData r;
  PolygonRows(points, counts, polygons, fillMode, [&r](int y, const std::vector<Span>& row) { r.AppendRow(y, row); });
  return r;
}

// Scans the polygons row by row and hands each row's spans to emit, empty rows included. The same
// vector is refilled for the next row, so emit has to copy what it wants to keep. Polygons with
// nothing but horizontal edges emit nothing.
void RegionData::PolygonRows(const POINT* points, const int* counts, int polygons, int fillMode,
                             const SpanRowSink& emit) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double minY = INT_MAX, maxY = INT_MIN;
  const POINT* p = points;
  for (int k = 0; k < polygons; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const POINT& a = p[i];
      // The remainder leads from the last point back to the first, which closes each polygon.
      const POINT& b = p[(i + 1) % n];
      minY = std::min(minY, double(a.y));
      maxY = std::max(maxY, double(a.y));
      // A horizontal edge crosses no row centre, and it would divide by zero in the crossing
      // formula below.
      if (a.y == b.y) continue;
      // Edges are stored pointing down, with dir keeping the direction in which they were drawn
      // for the winding count.
      if (a.y < b.y) {
        edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), 1});
      } else {
        edges.push_back({double(b.x), double(b.y), double(a.x), double(a.y), -1});
      }
    }
    p += n;
  }
  if (edges.empty()) return;
  int top = static_cast<int>(std::floor(minY));
  int bottom = static_cast<int>(std::ceil(maxY));
  // Vertices are whole pixels, so an edge crosses the centres of rows [y0, y1): the
  // edges are taken in order of their first row and dropped after their last.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  // The crossings of the active edges, kept in order from row to row: a row's order
  // is nearly the last one's, so sorting by insertion costs little.
  struct Crossing {
    double x;
    int dir;
    const Edge* edge;
    bool operator<(const Crossing& o) const { return x < o.x || (x == o.x && dir < o.dir); }
  };
  std::vector<Crossing> crossings;
  size_t next = 0;
  std::vector<Span> row;
  for (int y = top; y < bottom; ++y) {
    double yc = y + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) crossings.push_back({0, edges[next].dir, &edges[next++]});
    std::erase_if(crossings, [yc](const Crossing& c) { return yc >= c.edge->y1; });
    for (Crossing& c : crossings) {
      const Edge* e = c.edge;
      // An edge from (0, 0) to (10, 4) crosses row 0, at y = 0.5, at x = 1.25. Below, ceil(1.25 -
      // 0.5) = 1 makes pixel 1 the first one, as its centre 1.5 lies to the right of the crossing.
      c.x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
    }
    for (size_t i = 1; i < crossings.size(); ++i)
      for (size_t j = i; j > 0 && crossings[j] < crossings[j - 1]; --j) std::swap(crossings[j], crossings[j - 1]);
    row.clear();
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      // WINDING adds up the directions and is inside while the sum is not zero; ALTERNATE counts
      // crossings and is inside after an odd number.
      winding += fillMode == WINDING ? crossings[i].dir : 1;
      bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      // Pixels whose centre lies in [xa, xb).
      int x0 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
      int x1 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
      if (x0 >= x1) continue;
      // Neighbouring intervals may meet at the same pixel; joining them keeps the row's spans
      // apart from each other.
      if (!row.empty() && row.back().x1 >= x0) {
        row.back().x1 = std::max(row.back().x1, x1);
      } else {
        row.push_back({x0, x1});
      }
    }
    emit(y, row);
  }
}

// A pixel belongs to the ellipse if its centre does. In a box of 4 by 4 the corner pixel gives
// 0.75² + 0.75² = 1.125 and is out, its neighbour gives 0.25² + 0.75² = 0.625 and is in, so the
// top row is [1, 3).
RegionData RegionData::Ellipse(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return {};
  return FromPredicate(left, top, right, bottom, [=](double x, double y) {
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  });
}

RegionData RegionData::RoundRect(int left, int top, int right, int bottom, int width, int height) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The corner ellipses never grow larger than the rectangle; without any width or height the
  // corners stay square.
  double rx = std::min(std::abs(width), right - left) / 2.0;
  double ry = std::min(std::abs(height), bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return Rect(left, top, right, bottom);
  return FromPredicate(left, top, right, bottom, [=](double x, double y) {
    // Clamping finds the nearest point of the inner rectangle. Between the corners that is the
    // pixel's own x or y, so the distance there is zero and only the corners are rounded.
    double cx = std::clamp(x, left + rx, right - rx);
    double cy = std::clamp(y, top + ry, bottom - ry);
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  });
}

// The region's rows within the rectangle, cut to its sides.
RegionData RegionData::CutToRect(const RegionData& rect, const RegionData& region) {
  // Needs a rect of exactly one band and one span, which Combine makes sure of through Kind().
  const Band& box = rect.bands_.front();
  const Span side = box.spans.front();
  RegionData out;
  const auto below = [](const Band& band, int y) { return band.y1 <= y; };
  for (auto band = std::lower_bound(region.bands_.begin(), region.bands_.end(), box.y0, below);
       band != region.bands_.end() && band->y0 < box.y1; ++band) {
    std::vector<Span> spans;
    for (const Span& span : band->spans) {
      const Span cut{std::max(span.x0, side.x0), std::min(span.x1, side.x1)};
      if (cut.x0 < cut.x1) spans.push_back(cut);
    }
    // The cut can make neighbouring bands alike, and Append then joins them.
    out.Append(std::max(band->y0, box.y0), std::min(band->y1, box.y1), std::move(spans));
  }
  return out;
}

RegionData RegionData::Combine(const RegionData& a, const RegionData& b, int mode) {
  if (mode == RGN_COPY) return a;
  if (mode == RGN_AND && a.Kind() == SIMPLEREGION) return CutToRect(a, b);
  if (mode == RGN_AND && b.Kind() == SIMPLEREGION) return CutToRect(b, a);
  // An intersection looks only at the rows both regions share: a small rectangle cut
  // from a region of many bands walks few of them.
  const bool both = mode == RGN_AND;
  if (both && (a.bands_.empty() || b.bands_.empty())) return {};
  // Other modes have to visit all rows of both regions, so their limits are left wide open.
  const int top = both ? std::max(a.bands_.front().y0, b.bands_.front().y0) : INT_MIN;
  const int bottom = both ? std::min(a.bands_.back().y1, b.bands_.back().y1) : INT_MAX;
  if (top >= bottom) return {};
  const auto below = [](const Band& band, int y) { return band.y1 <= y; };
  std::vector<int> ys;
  size_t firstA = 0, firstB = 0;
  for (const auto* r : {&a, &b}) {
    auto band = std::lower_bound(r->bands_.begin(), r->bands_.end(), top, below);
    (r == &a ? firstA : firstB) = static_cast<size_t>(band - r->bands_.begin());
    for (; band != r->bands_.end() && band->y0 < bottom; ++band) {
      // The bounds of all bands, cut to the limits, divide the plane into strips in which neither
      // region changes from row to row; one row then stands for the whole strip.
      ys.push_back(std::max(band->y0, top));
      ys.push_back(std::min(band->y1, bottom));
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RegionData out;
  size_t ca = firstA, cb = firstB;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const auto* sa = SpansAt(a.bands_, ca, ys[i]);
    const auto* sb = SpansAt(b.bands_, cb, ys[i]);
    // An intersection needs spans from both regions, the other modes from at least one. Strips
    // that come out empty, such as rows found only in the subtracted region, are dropped by
    // Append.
    if (both ? !sa || !sb : !sa && !sb) continue;
    out.Append(ys[i], ys[i + 1], CombineSpans(sa, sb, mode));
  }
  return out;
}

bool RegionData::Contains(int x, int y) const {
  // Finds the first band that ends below y, then the first span that ends right of x. Ends are
  // exclusive: a rectangle from 0 to 10 contains 9 but not 10.
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y, [](int v, const Band& b) { return v < b.y1; });
  if (band == bands_.end() || band->y0 > y) return false;
  auto span =
      std::upper_bound(band->spans.begin(), band->spans.end(), x, [](int v, const Span& s) { return v < s.x1; });
  return span != band->spans.end() && span->x0 <= x;
}

bool RegionData::Intersects(const RECT& rect) const {
  // The rectangle goes through Rect, so swapped sides are accepted and an empty one meets nothing.
  return !Intersect(Rect(rect.left, rect.top, rect.right, rect.bottom)).Empty();
}

RECT RegionData::Box() const {
  if (bands_.empty()) return {0, 0, 0, 0};
  // Top and bottom come from the first and last band; left and right need all bands, though only
  // their outermost spans.
  RECT box{INT_MAX, bands_.front().y0, INT_MIN, bands_.back().y1};
  for (const Band& b : bands_) {
    box.left = std::min<LONG>(box.left, b.spans.front().x0);
    box.right = std::max<LONG>(box.right, b.spans.back().x1);
  }
  return box;
}

// Counting one band with one span is enough to know a rectangle, because Append never leaves it
// split into several bands.
int RegionData::Kind() const {
  if (bands_.empty()) return NULLREGION;
  return bands_.size() == 1 && bands_[0].spans.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Order and gaps stay as they are, so nothing has to be joined again. The shifted coordinates must
// still fit an int.
void RegionData::Offset(int dx, int dy) {
  for (Band& b : bands_) {
    b.y0 += dy;
    b.y1 += dy;
    for (Span& s : b.spans) {
      s.x0 += dx;
      s.x1 += dx;
    }
  }
}

std::vector<RECT> RegionData::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : bands_) {
    for (const Span& s : b.spans) out.push_back({s.x0, b.y0, s.x1, b.y1});
  }
  return out;
}

// A pixel survives a pass only if its left, right, upper and lower neighbours are in the region
// too. Each pass takes one pixel off every side: a square of 10 by 10 eroded twice is 6 by 6.
RegionData RegionData::Eroded(int times) const {
  RegionData r = *this;
  for (int i = 0; i < times && !r.Empty(); ++i) {
    RegionData next = r;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      // All four shifts start from the region as it was before this pass; shifting the partly cut
      // one would take off too much.
      RegionData moved = r;
      moved.Offset(dx, dy);
      next = next.Intersect(moved);
    }
    r = std::move(next);
  }
  return r;
}

// Comparing the bands one by one is enough, since joined bands give each set of pixels a single
// form.
bool RegionData::operator==(const RegionData& other) const {
  if (bands_.size() != other.bands_.size()) return false;
  for (size_t i = 0; i < bands_.size(); ++i) {
    const Band& a = bands_[i];
    const Band& b = other.bands_[i];
    if (a.y0 != b.y0 || a.y1 != b.y1 || a.spans != b.spans) return false;
  }
  return true;
}

}  // namespace win::gdi
