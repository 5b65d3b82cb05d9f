/*
 * Represents an area as horizontal bands of equal height, each holding sorted, half-open x spans
 * (slivers), and does shape arithmetic on them. SetRect and SetPolygon turn outlines into slivers
 * through Append; Combine works on two regions row by row, and the insets reuse that row
 * arithmetic. Slivers are stored relative to fOrg, while SliverAt and RowsOf give absolute
 * positions. Two boxes go along: fSlBounds encloses the slivers, and fOrgBounds holds the nominal
 * shape as far as FixBounds lets it stand. Append needs its spans from top to bottom and left to
 * right, and the searches depend on that order.
 */
#include "CT/SCREGION.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
const char kPath[] = "CT\\SCREGION";
constexpr int32_t kGrowSlivers = 64;

// Rounds towards minus infinity, where plain division would round towards zero; b must be
// positive. With bands of 4, FloorTo(-1) gives -4 and CeilTo(5) gives 8, so negative coordinates
// fall on the same grid.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t FloorTo(int64_t v, int64_t h) { return FloorDiv(v, h) * h; }
int64_t CeilTo(int64_t v, int64_t h) { return -FloorDiv(-v, h) * h; }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, scLongMin, scLongMax)); }
int32_t RoundHalfAway(double v) { return Clamp32(static_cast<int64_t>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5))); }

struct Interval {
  int32_t x1, x2;
};
typedef std::vector<Interval> Row;

// Boolean combination of two sorted interval lists of one row.
Row CombineRow(const Row& a, const Row& b, scRgn::Op op) {
  std::vector<int32_t> edges;
  for (const Interval& i : a) edges.insert(edges.end(), {i.x1, i.x2});
  for (const Interval& i : b) edges.insert(edges.end(), {i.x1, i.x2});
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  auto covers = [](const Row& row, int32_t x) {
    for (const Interval& i : row)
      if (i.x1 <= x && x < i.x2) return true;
    return false;
  };
  Row out;
  // Coverage changes only at an edge, so testing the left end of a piece decides the whole piece.
  // [0,10) and [5,15) give the edges 0, 5, 10, 15: kXor keeps [0,5) and [10,15), kDiff only [0,5).
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    bool inA = covers(a, edges[k]), inB = covers(b, edges[k]);
    bool in = op == scRgn::kSect ? inA && inB : op == scRgn::kUnion ? inA || inB : op == scRgn::kXor ? inA != inB : inA && !inB;
    if (!in) continue;
    // Touching pieces fuse, so kUnion of the same two spans gives one [0,15) rather than three
    // pieces.
    if (!out.empty() && out.back().x2 == edges[k])
      out.back().x2 = edges[k + 1];
    else
      out.push_back({edges[k], edges[k + 1]});
  }
  return out;
}

// Rows of a region by absolute top.
std::map<int32_t, Row> RowsOf(const scRgn& r) {
  // The map sorts the rows by top and each row keeps its left-to-right order, which is the order
  // Append requires.
  std::map<int32_t, Row> rows;
  for (int32_t i = 0; i < r.NumSlivers(); ++i) {
    scSliver s = r.SliverAt(i);
    rows[s.fSLTop].push_back({s.fSLx1, s.fSLx2});
  }
  return rows;
}
}  // namespace

// Works on magnitudes and restores the sign last, so halves round away from zero: 5 / 2 gives 3
// and -5 / 2 gives -3. A zero denominator answers 0, and a quotient out of range is clamped.
int32_t scRoundDiv(int64_t numerator, int64_t denominator) {
  if (denominator == 0) return 0;
  bool negative = (numerator < 0) != (denominator < 0);
  int64_t n = numerator < 0 ? -numerator : numerator;
  int64_t d = denominator < 0 ? -denominator : denominator;
  int64_t q = (n + d / 2) / d;
  return Clamp32(negative ? -q : q);
}

// The height is the divisor of the band arithmetic, so zero or less is refused at once.
scRgn::scRgn(int32_t sliverHeight) : vertInt(sliverHeight) {
  if (sliverHeight <= 0) SCRaise(scERRinvalid);
}

// The band height survives. The origin goes back to zero, so spans appended next are stored with
// their absolute coordinates.
void scRgn::Clear() {
  fSlivers.clear();
  fSlivers.shrink_to_fit();
  fCapacity = kGrowSlivers;
  fOrgBounds = fSlBounds = scRect(0, 0, 0, 0);
  fOrg = scPoint();
}

scSliver scRgn::SliverAt(int32_t i) const {
  scSliver s = fSlivers[static_cast<size_t>(i)];
  s.fSLx1 += fOrg.x;
  s.fSLx2 += fOrg.x;
  s.fSLTop += fOrg.y;
  return s;
}

// Takes absolute coordinates and drops empty spans. Within a row a span may touch the previous one
// but not overlap it.
void scRgn::Append(int32_t x1, int32_t x2, int32_t top) {
  if (x1 >= x2) return;
  // This count is kept apart from the vector's own capacity; it grows in steps of kGrowSlivers and
  // is what Write stores.
  if (static_cast<int32_t>(fSlivers.size()) == fCapacity) fCapacity += kGrowSlivers;
  scSliver s{x1 - fOrg.x, x2 - fOrg.x, top - fOrg.y};
  if (!fSlivers.empty()) {
    scSliver& last = fSlivers.back();
    scAssert(last.fSLTop < s.fSLTop || (last.fSLTop == s.fSLTop && last.fSLx2 <= s.fSLx1), "sorted slivers", kPath,
             212);
    // A span that starts where the previous one of its row ended joins it.
    if (last.fSLTop == s.fSLTop && last.fSLx2 == s.fSLx1) {
      last.fSLx2 = s.fSLx2;
      return;
    }
  }
  fSlivers.push_back(s);
}

// Recomputes both boxes from the slivers. An empty region gets a zero fSlBounds but keeps its
// fOrgBounds, so callers can set a nominal box that outlives the slivers.
void scRgn::FixBounds() {
  if (fSlivers.empty()) {
    fSlBounds = scRect(0, 0, 0, 0);
    return;
  }
  scRect box;
  for (const scSliver& s : fSlivers) box.Union(scRect(s.fSLx1, s.fSLTop, s.fSLx2, s.fSLTop + vertInt));
  box.Translate(fOrg.x, fOrg.y);
  fSlBounds = box;
  int32_t bottom = fOrgBounds.bottom;
  // A nominal bottom inside the last band is kept, since the slivers only know whole bands. With
  // bands of 4 and a box ending at 12, a bottom of 10 stays, but 8 becomes 12.
  bool keepBottom = bottom <= box.bottom && bottom > box.bottom - vertInt;
  fOrgBounds = scRect(box.left, box.top, box.right, keepBottom ? bottom : box.bottom);
}

void scRgn::SetRect(const scRect& rect) {
  Clear();
  fOrgBounds = rect;
  // The rows are widened to whole bands while fOrgBounds keeps the exact rect: with bands of 4, a
  // rect from 3 to 10 gets the rows 0, 4 and 8.
  int64_t top = FloorTo(rect.top, vertInt), bottom = CeilTo(rect.bottom, vertInt);
  if (rect.left < rect.right)
    for (int64_t y = top; y < bottom; y += vertInt) Append(rect.left, rect.right, static_cast<int32_t>(y));
  if (fSlivers.empty()) return;
  fSlBounds = scRect(rect.left, static_cast<int32_t>(top), rect.right, Clamp32(bottom));
}

// Scan-converts contours by the even-odd rule. The list must contain an eFinalPoint within
// maxCount, and that point counts as a vertex too. The old content is already gone when bad input
// raises.
void scRgn::SetPolygon(const scVertex* vertices, int32_t maxCount) {
  Clear();
  if (!vertices || maxCount <= 0) SCRaise(scERRinvalid);
  // Contours with their Bezier pairs flattened.
  std::vector<std::vector<scPoint>> contours;
  std::vector<scVertex> raw;
  int32_t n = 0;
  while (n < maxCount && vertices[n].fPointType != eFinalPoint) ++n;
  if (n == maxCount) SCRaise(scERRinvalid);  // no end marker
  raw.assign(vertices, vertices + n + 1);
  std::vector<scPoint> current;
  for (size_t i = 0; i < raw.size(); ++i) {
    const scVertex& v = raw[i];
    if (v.fPointType == eBezControlPoint) {
      // A curve needs a vertex before it, two control points in a row and a vertex after them.
      if (current.empty() || i + 2 >= raw.size() || raw[i + 1].fPointType != eBezControlPoint) SCRaise(scERRinvalid);
      const scPoint p0 = current.back();
      const scVertex& p1 = raw[i];
      const scVertex& p2 = raw[i + 1];
      const scVertex& p3 = raw[i + 2];
      // Only the 15 inner points are added here; the start is already in the contour and the end
      // vertex is added by the next round.
      for (int k = 1; k <= 15; ++k) {
        double t = k / 16.0, u = 1 - t;
        double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
        current.push_back({RoundHalfAway(p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3),
                           RoundHalfAway(p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3)});
      }
      ++i;  // the second control point; the end vertex follows as usual
      continue;
    }
    if (v.fPointType == eStartPoint && !current.empty()) {
      contours.push_back(current);
      current.clear();
    }
    current.push_back({v.x, v.y});
    if (v.fPointType == eStopPoint || v.fPointType == eFinalPoint) {
      contours.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) contours.push_back(current);

  scRect box;
  for (const auto& contour : contours) {
    scRect cbox;
    for (const scPoint& p : contour) cbox.Union(scRect(p.x, p.y, p.x, p.y));
    // A contour without width or height encloses nothing and is refused.
    if (cbox.Width() == 0 || cbox.Height() == 0) SCRaise(scERRinvalid);
    box.Union(cbox);
  }
  if (!box.Valid()) SCRaise(scERRinvalid);
  fOrgBounds = box;

  struct Edge {
    int32_t top, bottom;
    int64_t xTop, dx, dy;
  };
  std::vector<Edge> edges;
  for (const auto& contour : contours)
    for (size_t i = 0; i + 1 < contour.size(); ++i) {
      scPoint a = contour[i], b = contour[i + 1];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      edges.push_back({a.y, b.y, a.x, int64_t(b.x) - a.x, int64_t(b.y) - a.y});
    }
  // Sorting by top lets the scan below stop at the first edge that starts under the current row.
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) {
    return p.top != q.top ? p.top < q.top : p.xTop < q.xTop;
  });
  if (edges.empty()) return;
  // Each edge covers the rows [top, bottom): a vertex where the outline goes
  // on in the same direction is counted once, an extreme twice or not at all.
  std::vector<int32_t> xs;
  // The outline is sampled at the top of each band only. With bands of 4, a shape starting at y =
  // 3 meets nothing at row 0 and gets its first sliver at row 4 at the earliest.
  for (int64_t y = FloorTo(edges.front().top, vertInt); y <= box.bottom; y += vertInt) {
    xs.clear();
    for (const Edge& e : edges) {
      if (e.top > y) break;
      if (y >= e.bottom) continue;
      // 64-bit: dx x (y - top) overflows 32 bits for long edges.
      xs.push_back(Clamp32(e.xTop + e.dx * (y - e.top) / e.dy));
    }
    // Closed contours cross a row an even number of times; an odd count means an open outline, and
    // no half-built region is left behind.
    if (xs.size() % 2 != 0) {
      Clear();
      SCRaise(scERRnoPosition);
    }
    std::sort(xs.begin(), xs.end());
    // Crossings pair up from the left, so an inner contour cuts a hole: 0, 2, 8, 10 give [0,2) and
    // [8,10).
    for (size_t k = 0; k + 1 < xs.size(); k += 2) Append(xs[k], xs[k + 1], static_cast<int32_t>(y));
  }
  FixBounds();
  if (fSlivers.empty()) fOrgBounds = box;
}

void scRgn::Copy(const scRgn& source) {
  if (this == &source) return;
  fOrgBounds = source.fOrgBounds;
  fSlBounds = source.fSlBounds;
  fOrg = source.fOrg;
  vertInt = source.vertInt;
  fSlivers = source.fSlivers;
  // Rounds the count up to a multiple of kGrowSlivers, and to one full step at least: 65 slivers
  // give 128.
  fCapacity = std::max<int32_t>(kGrowSlivers, static_cast<int32_t>((fSlivers.size() + kGrowSlivers - 1) / kGrowSlivers * kGrowSlivers));
}

// Both regions must share one band height, or their rows would not line up. The result is built in
// a local region, so it may be the same object as a or b, as the insets use it.
void scRgn::Combine(const scRgn& a, const scRgn& b, scRgn& result, Op op) {
  if (a.vertInt != b.vertInt) SCRaise(scERRinvalid);
  scRgn out(a.vertInt);
  if (op == kSect) {
    out.fOrgBounds = scRect(std::max(a.fOrgBounds.left, b.fOrgBounds.left), std::max(a.fOrgBounds.top, b.fOrgBounds.top),
                            std::min(a.fOrgBounds.right, b.fOrgBounds.right),
                            std::min(a.fOrgBounds.bottom, b.fOrgBounds.bottom));
    // Regions whose sliver boxes do not overlap give an empty result at once, which still carries
    // the nominal box set above.
    scRect overlap = a.fSlBounds;
    if (a.IsEmpty() || b.IsEmpty() || !overlap.Sect(b.fSlBounds) || overlap.IsEmpty()) {
      result.Copy(out);
      return;
    }
  } else if (op == kDiff) {
    out.fOrgBounds = a.fOrgBounds;
  } else {
    out.fOrgBounds = a.IsEmpty() ? b.fOrgBounds : a.fOrgBounds;
    if (!a.IsEmpty() && !b.IsEmpty()) out.fOrgBounds.Union(b.fOrgBounds);
  }
  std::map<int32_t, Row> rowsA = RowsOf(a), rowsB = RowsOf(b);
  std::map<int32_t, std::pair<Row, Row>> rows;
  for (auto& [top, row] : rowsA) rows[top].first = row;
  for (auto& [top, row] : rowsB) rows[top].second = row;
  for (auto& [top, pair] : rows)
    for (const Interval& i : CombineRow(pair.first, pair.second, op)) out.Append(i.x1, i.x2, top);
  out.FixBounds();
  result.Copy(out);
}

// Moves the origin, not the slivers. The vertical shift is rounded to whole bands to stay on the
// grid: with bands of 4, a dy of 5 moves by 4 and a dy of 6 by 8.
void scRgn::Translate(int32_t dx, int32_t dy) {
  int32_t rounded = scRoundDiv(dy, vertInt) * vertInt;
  fOrg.x += dx;
  fOrg.y += rounded;
  fOrgBounds.Translate(dx, rounded);
  if (!fSlivers.empty()) fSlBounds.Translate(dx, rounded);
}

// Moves both ends of each sliver, inwards for a positive d and outwards for a negative one. With d
// = 3, [0,10) becomes [3,7) and [0,5) vanishes; with d = -3, [0,10) and [14,20) merge into
// [-3,23).
void scRgn::InsetHorizontal(int32_t d) {
  if (d == 0) return;
  scRgn out(vertInt);
  out.fOrgBounds = fOrgBounds;
  std::map<int32_t, Row> rows = RowsOf(*this);
  for (auto& [top, row] : rows) {
    Row grown;
    for (const Interval& i : row) {
      int64_t x1 = int64_t(i.x1) + d, x2 = int64_t(i.x2) - d;
      if (x2 <= x1) continue;
      grown.push_back({Clamp32(x1), Clamp32(x2)});
    }
    // Grown slivers of a row that now overlap merge.
    for (const Interval& i : CombineRow(grown, Row(), kUnion)) out.Append(i.x1, i.x2, top);
  }
  out.FixBounds();
  Copy(out);
}

void scRgn::InsetVertical(int32_t d) {
  // The distance is rounded to bands, so less than half a band changes nothing.
  int64_t bands = std::llabs(static_cast<long long>(scRoundDiv(d, vertInt)));
  if (bands == 0 || fSlivers.empty()) return;
  // Erosion from both sides would use up the whole height, so the result is empty and only the
  // nominal box stays.
  if (d > 0 && bands * vertInt * 2 >= int64_t(fSlBounds.Height())) {
    scRect nominal = fOrgBounds;
    Clear();
    fOrgBounds = nominal;
    return;
  }
  // Erosion (d > 0) or dilation by whole bands: the region combined with
  // copies of itself moved up and down, the reach growing each round.
  Op op = d > 0 ? kSect : kUnion;
  int64_t reach = 0;
  while (reach < bands) {
    // After a round the region stands for shifts of up to reach bands either way. A step of at
    // most 2 * reach + 1 leaves no gap between the three copies: 6 bands take steps of 1, 3 and 2.
    int64_t step = std::min(bands - reach, 2 * reach + 1);
    scRgn up(vertInt), down(vertInt);
    up.Copy(*this);
    down.Copy(*this);
    up.Translate(0, static_cast<int32_t>(-step * vertInt));
    down.Translate(0, static_cast<int32_t>(step * vertInt));
    scRect nominal = fOrgBounds;
    Combine(*this, up, *this, op);
    Combine(*this, down, *this, op);
    fOrgBounds = scRect(fSlBounds.left, fSlBounds.top, fSlBounds.right, fSlBounds.bottom);
    if (fSlivers.empty()) fOrgBounds = nominal;
    reach += step;
  }
}

// Positive values shrink and negative ones grow. The nominal box is worked out first because the
// steps below overwrite fOrgBounds.
void scRgn::Inset(int32_t dx, int32_t dy, bool roundCorners) {
  scRect nominal = fOrgBounds;
  nominal.Inset(dx, dy);
  // With one axis growing and the other shrinking, neither kSect nor kUnion would fit both, so the
  // axes are applied one after the other.
  if ((dx > 0 && dy < 0) || (dx < 0 && dy > 0)) {
    InsetHorizontal(dx);
    InsetVertical(dy);
  } else if (dx == dy && roundCorners && dx != 0) {
    // Splits the distance into steps of two bands, which shapes the corners gradually. With bands
    // of 4, a dx of -20 runs as -8, -8 and -4.
    int32_t step = 2 * vertInt * (dx > 0 ? 1 : -1);
    int32_t done = 0;
    while (std::abs(dx - done) > std::abs(step)) {
      Inset(step, step, false);
      done += step;
    }
    Inset(dx - done, dx - done, false);
  } else {
    // Both axes start from the same original shape. Shrinking keeps what survives both, growing
    // takes what either one reaches.
    scRgn vertical(vertInt);
    vertical.Copy(*this);
    vertical.InsetVertical(dy);
    InsetHorizontal(dx);
    Combine(*this, vertical, *this, dx > 0 || dy > 0 ? kSect : kUnion);
  }
  if (!fSlivers.empty()) {
    // FixBounds replaces this box by that of the slivers, save for a bottom that lies inside the
    // last band.
    fOrgBounds = nominal;
    FixBounds();
  } else {
    fOrgBounds = nominal;
  }
}

// Finds the first sliver of the point's row by binary search, then walks that row. The right edge
// is outside: x = 10 is not in [0,10).
bool scRgn::PtIn(const scPoint& p) const {
  int64_t rowTop = FloorTo(int64_t(p.y) - fOrg.y, vertInt);
  auto it = std::lower_bound(fSlivers.begin(), fSlivers.end(), rowTop,
                             [](const scSliver& s, int64_t top) { return s.fSLTop < top; });
  for (; it != fSlivers.end() && it->fSLTop == rowTop; ++it)
    if (int64_t(it->fSLx1) + fOrg.x <= p.x && p.x < int64_t(it->fSLx2) + fOrg.x) return true;
  return false;
}

bool scRgn::RectIn(const scRect& r) const {
  if (!r.Valid() || fSlivers.empty()) return false;
  // One sliver in each band touched must span the whole width: with bands of 4, a rect from 3 to 9
  // needs the rows 0, 4 and 8. The second condition makes a rect of zero height test its one band.
  for (int64_t y = FloorTo(r.top, vertInt); y < r.bottom || y == FloorTo(r.top, vertInt); y += vertInt) {
    bool found = false;
    for (int32_t i = 0; i < NumSlivers() && !found; ++i) {
      scSliver s = SliverAt(i);
      found = s.fSLTop == y && s.fSLx1 <= r.left && r.right <= s.fSLx2;
    }
    if (!found) return false;
  }
  return true;
}

// Compares with the bounding box only, so a rect lying in a hole or a gap of the region also
// answers true.
bool scRgn::MeetsRect(const scRect& r) const {
  scRect box = fSlBounds;
  return !fSlivers.empty() && box.Sect(r) && !box.IsEmpty();
}

// Compares absolute slivers, so regions with different origins can be equal. Nominal boxes do not
// count, and two empty regions are equal whatever their band heights.
bool scRgn::Equal(const scRgn& other) const {
  if (IsEmpty() && other.IsEmpty()) return true;
  if (NumSlivers() != other.NumSlivers() || vertInt != other.vertInt || !(fSlBounds == other.fSlBounds)) return false;
  for (int32_t i = 0; i < NumSlivers(); ++i)
    if (!(SliverAt(i) == other.SliverAt(i))) return false;
  return true;
}

// Looks for a place at least minWidth wide and height high, going down by step from y. The start x
// counts only for the first line tried. A zero rect means that nothing fits.
scRect scRgn::FindSlot(int32_t minWidth, int32_t height, int32_t y, int32_t x, int32_t step) const {
  const scRect none(0, 0, 0, 0);
  if (fSlivers.empty() || minWidth < 0 || height < 0) return none;
  int64_t top = y, left = x;
  if (step > 0) {
    if (top < fSlBounds.top) {
      // Skips down in whole steps to stay on the caller's line grid: from y = 0 with step 4, a
      // region starting at 10 is first tried at 12.
      top += (int64_t(fSlBounds.top) - top + step - 1) / step * step;
      left = fSlBounds.left;
    }
  } else {
    // Without a step, y is ignored and only the top of the region is tried.
    top = fSlBounds.top;
  }
  // Absolute slivers grouped by row, for the band checks below.
  std::map<int32_t, Row> rows = RowsOf(*this);
  auto holds = [&](int64_t rowTop, int64_t from, int64_t& right) -> bool {
    auto row = rows.find(static_cast<int32_t>(rowTop));
    if (row == rows.end()) return false;
    for (const Interval& i : row->second)
      if (i.x1 <= from && from + minWidth <= i.x2) {
        // Each band may pull the right edge in, so the slot ends where the narrowest band does.
        right = std::min<int64_t>(right, i.x2);
        return true;
      }
    return false;
  };
  while (top < fSlBounds.bottom) {
    int64_t rowTop = FloorTo(top - fOrg.y, vertInt) + fOrg.y;
    auto row = rows.find(static_cast<int32_t>(rowTop));
    if (row != rows.end()) {
      for (const Interval& first : row->second) {
        int64_t slotLeft = std::max<int64_t>(left, first.x1);
        if (slotLeft + minWidth > first.x2) continue;
        // Every band down to top + height must hold the slot too; a band
        // that does not moves the slot right, to a later sliver of the row.
        int64_t right = first.x2;
        bool ok = true;
        // The first band is known to fit, so checking starts at the next one. With bands of 4, a
        // top of 6 and a height of 10, rows 8 and 12 are checked. A missing row fails.
        for (int64_t band = rowTop + vertInt; band < top + height && ok; band += vertInt) ok = holds(band, slotLeft, right);
        if (ok)
          return scRect(static_cast<int32_t>(slotLeft), static_cast<int32_t>(top), static_cast<int32_t>(right),
                        Clamp32(top + height));
      }
    }
    if (step <= 0) return none;
    top += step;
    left = fSlBounds.left;
  }
  return none;
}

// Lowers the ascent by whole leadings until it is no greater than the region's top measured from
// the origin: ascent 20, top 10 and leading 6 give 8. An ascent already within that limit comes
// back unchanged.
int32_t scRgn::FirstBaseline(int32_t ascent, int32_t leading) const {
  int64_t t = int64_t(fSlBounds.top) - fOrg.y;
  if (t == 0) return ascent;
  if (leading <= 0) return Clamp32(t);
  int64_t baseline = ascent;
  if (baseline > t) baseline -= (baseline - t + leading - 1) / leading * leading;
  return Clamp32(baseline);
}

// Slivers go out relative to the origin, which the header carries. The count has only 16 bits, so
// larger regions are refused before anything is written.
void scRgn::Write(void* context, scWriteFunc write) const {
  if (fSlivers.size() > 0xFFFF) SCRaise(scERRfile);
  uint8_t header[kRegionHeaderSize];
  uint8_t* p = header;
  for (const scRect* r : {&fOrgBounds, &fSlBounds})
    for (int32_t v : {r->left, r->top, r->right, r->bottom}) p = SCBufferPutLong(p, static_cast<uint32_t>(v));
  p = SCBufferPutLong(p, static_cast<uint32_t>(fOrg.x));
  p = SCBufferPutLong(p, static_cast<uint32_t>(fOrg.y));
  p = SCBufferPutLong(p, static_cast<uint32_t>(vertInt));
  p = SCBufferPutShort(p, static_cast<uint16_t>(fSlivers.size()));
  // The clamp keeps the stored capacity at or above the count, which Read insists on.
  p = SCBufferPutShort(p, static_cast<uint16_t>(std::clamp<int32_t>(fCapacity, NumSlivers(), 0xFFFF)));
  scAssert(p - header == kRegionHeaderSize, "(size_t)(pbuf-rgnBuf) == sizeof(rgnBuf)", kPath, 1460);
  SCWriteBytes(context, write, header, kRegionHeaderSize);
  for (const scSliver& s : fSlivers) {
    uint8_t bytes[12];
    uint8_t* q = SCBufferPutLong(bytes, static_cast<uint32_t>(s.fSLx1));
    q = SCBufferPutLong(q, static_cast<uint32_t>(s.fSLx2));
    SCBufferPutLong(q, static_cast<uint32_t>(s.fSLTop));
    SCWriteBytes(context, write, bytes, 12);
  }
}

// Takes the fields in the order Write puts them and returns a new region that the caller must
// delete. v[10] is the band height and is checked before it serves as a divisor.
scRgn* scRgn::Read(void* context, scReadFunc read) {
  uint8_t header[kRegionHeaderSize];
  SCReadBytes(context, read, header, kRegionHeaderSize);
  const uint8_t* p = header;
  int32_t v[11];
  for (int32_t& value : v) {
    uint32_t u = 0;
    p = SCBufferGetLong(p, u);
    value = static_cast<int32_t>(u);
  }
  uint16_t count = 0, capacity = 0;
  p = SCBufferGetShort(p, count);
  SCBufferGetShort(p, capacity);
  // The slivers fill a buffer of the stored capacity: a count above it
  // would run past the buffer.
  if (v[10] <= 0 || count > capacity) SCRaise(scERRfile);
  auto outside = [](int32_t value) { return value < -kMaxStoredCoordinate || value > kMaxStoredCoordinate; };
  for (int32_t value : v)
    if (outside(value)) SCRaise(scERRfile);
  scRgn* region = new scRgn(v[10]);
  try {
    region->fOrgBounds = scRect(v[0], v[1], v[2], v[3]);
    region->fSlBounds = scRect(v[4], v[5], v[6], v[7]);
    region->fOrg = scPoint{v[8], v[9]};
    region->fCapacity = std::max<int32_t>(capacity, kGrowSlivers);
    region->fSlivers.reserve(capacity);
    for (uint16_t i = 0; i < count; ++i) {
      uint8_t bytes[12];
      SCReadBytes(context, read, bytes, 12);
      uint32_t a = 0, b = 0, c = 0;
      const uint8_t* q = SCBufferGetLong(bytes, a);
      q = SCBufferGetLong(q, b);
      SCBufferGetLong(q, c);
      scSliver s{static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c)};
      // The slot search relies on sorted, non-empty slivers on the band grid.
      bool inOrder = region->fSlivers.empty() || region->fSlivers.back().fSLTop < s.fSLTop ||
                     (region->fSlivers.back().fSLTop == s.fSLTop && region->fSlivers.back().fSLx2 <= s.fSLx1);
      if (s.fSLx1 >= s.fSLx2 || s.fSLTop % region->vertInt != 0 || !inOrder || outside(s.fSLx1) ||
          outside(s.fSLx2) || outside(s.fSLTop))
        SCRaise(scERRfile);
      region->fSlivers.push_back(s);
    }
    // The boxes are worked out again from the slivers read; an empty region keeps the stored ones.
    if (count > 0) region->FixBounds();
  } catch (...) {
    // A failure halfway must not leak the region, and the error still has to reach the caller.
    delete region;
    throw;
  }
  return region;
}
