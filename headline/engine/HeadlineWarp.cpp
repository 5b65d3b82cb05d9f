// The envelope warp: the placed glyph outlines bent into the band between two paths.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RHeadlineGraphic.h"

using headline::kPi;

namespace {

// Steps of the start search and of the narrowing, and their bound.
constexpr int kMaximumSteps = 200;

// One direction of the warp: "along" runs with the text, "across" between the paths.
struct Axis {
  bool vertical;
  float Along(const RRealPoint& p) const { return vertical ? p.y : p.x; }
  float Across(const RRealPoint& p) const { return vertical ? p.x : p.y; }
  RRealPoint Make(float along, float across) const {
    return vertical ? RRealPoint(across, along) : RRealPoint(along, across);
  }
  // The path's point at `along`, held to the path's ends.
  RRealPoint At(const RPath& path, float along) const {
    // If the path has no point at this place, the end nearer to it along the text is returned, the
    // start on a tie, so callers need not handle a miss.
    RRealPoint p;
    if (vertical ? path.PointAtY(along, p) : path.PointAtX(along, p)) return p;
    const RRealPoint start = path.PointOnPath(0.0f), end = path.PointOnPath(1.0f);
    return std::fabs(Along(start) - along) <= std::fabs(Along(end) - along) ? start : end;
  }
};

// Finds a start where the paths are at least 2e apart, then places each point between them by its
// relative position in the bounds. If points break the margin further along, the text is squeezed
// to end before that place and mapped once more.
void Map(const Axis& axis, std::vector<RRealPoint>& points, RRealRect bounds, const RPath& first,
         const RPath& second, float e, bool firstPass) {
  const std::vector<RRealPoint> original = points;
  // Lies above 1, the largest u inside the bounds, and so means that no point has broken the
  // margin yet.
  float f = 1.01f;
  RRealPoint sP = first.PointOnPath(0.0f), sQ = second.PointOnPath(0.0f);
  RRealPoint eP = first.PointOnPath(1.0f), eQ = second.PointOnPath(1.0f);
  const float w = bounds.Width(), h = bounds.Height();
  // Turns the margin e, measured square to the line joining the two starts, into a step along the
  // text. For a horizontal warp, starts straight above each other give g = e, and starts joined at
  // 45 degrees give about 1.41e.
  const double a = std::atan2(double(sQ.y) - sP.y, double(sP.x) - sQ.x);
  const double divisor = axis.vertical ? std::sin(kPi / 2 - a) : std::cos(kPi / 2 - a);
  // Starts at one height leave no slope to measure: the margin itself is the step in.
  const float g = std::fabs(divisor) > 1e-6 ? float(std::fabs(e / divisor)) : e;
  const float endP = axis.Along(eP) - g, endQ = axis.Along(eQ) - g;
  sP = axis.At(first, axis.Along(sP) + g);
  sQ = axis.At(second, axis.Along(sQ) + g);
  // One hundredth of the path's extent, taken from the true start because sP and sQ have already
  // moved in.
  const float stepP = std::fabs(axis.Along(eP) - axis.Along(first.PointOnPath(0.0f))) * 0.01f;
  const float stepQ = std::fabs(axis.Along(eQ) - axis.Along(second.PointOnPath(0.0f))) * 0.01f;
  for (int step = 0; axis.Across(sQ) - e < axis.Across(sP) + e; ++step) {
    const float nextP = axis.Along(sP) + stepP, nextQ = axis.Along(sQ) + stepQ;
    if (nextP > endP || nextQ > endQ || step >= kMaximumSteps || (stepP <= 0 && stepQ <= 0)) {
      // The paths never part by 2e: the text lies on the line between them.
      RPath moved;
      if (axis.vertical) {
        // One path is replaced by a copy of the other shifted by 2e, so the gap is 2e, the ratio e
        // / 2e is 0.5, and the points land halfway whatever their height. The nested call does the
        // whole mapping, hence the return.
        moved = RPath(first, R2dTransform::Translation(2 * e, 0));
        Map(axis, points, bounds, first, moved, e, false);
      } else {
        moved = RPath(second, R2dTransform::Translation(0, -2 * e));
        Map(axis, points, bounds, moved, second, e, false);
      }
      return;
    }
    sP = axis.At(first, nextP);
    sQ = axis.At(second, nextQ);
  }
  const float dP = endP - axis.Along(sP), dQ = endQ - axis.Along(sQ);
  const float alongStart = axis.vertical ? bounds.top : bounds.left;
  const float acrossStart = axis.vertical ? bounds.left : bounds.top;
  const float alongSize = axis.vertical ? h : w, acrossSize = axis.vertical ? w : h;
  for (RRealPoint& point : points) {
    const float u = alongSize != 0 ? (axis.Along(point) - alongStart) / alongSize : 0.0f;
    // Text without height goes to the middle between the paths, and text without length to their
    // start.
    const float t = acrossSize != 0 ? (axis.Across(point) - acrossStart) / acrossSize : 0.5f;
    const RRealPoint p = axis.At(first, axis.Along(sP) + dP * u), q = axis.At(second, axis.Along(sQ) + dQ * u);
    const float gap = axis.Across(q) - axis.Across(p);
    float mixed = 0.5f;
    if (std::fabs(gap) > 1e-6f) {
      // Keeps a margin e at both paths. With a gap of 100 and e = 10, J is 0.1, so t = 0, 0.5 and
      // 1 give 0.1, 0.5 and 0.9. A vanishing gap keeps the middle.
      const float J = e / gap;
      mixed = J * (1 - t) + t * (1 - J);
    }
    if (!std::isfinite(mixed)) mixed = 0.5f;
    point = RRealPoint((1 - mixed) * p.x + mixed * q.x, (1 - mixed) * p.y + mixed * q.y);
    const float across = axis.Across(point);
    // Remembers the earliest place where a point comes nearer than e to a path, as happens where
    // the gap is below 2e. The 0.001 absorbs rounding.
    if (u < f && (across < axis.Across(p) + e - 0.001f || across > axis.Across(q) - e + 0.001f)) f = u;
  }
  if (!firstPass || !(f < 1.01f)) return;
  // Backs up by hundredths until the paths are 2e apart again; if that runs down to 0, one step is
  // given back.
  for (int step = 0; f > 0 && step < kMaximumSteps; ++step) {
    const RRealPoint p = axis.At(first, axis.Along(sP) + dP * f), q = axis.At(second, axis.Along(sQ) + dQ * f);
    if (!(axis.Across(q) - e < axis.Across(p) + e)) break;
    f -= 0.01f;
  }
  if (f <= 0) f += 0.01f;
  if (!(f > 0)) return;
  // Longer bounds make the same text cover a smaller share: with f = 0.8 a length of 1000 counts
  // as 1250, so the text ends at u = 0.8.
  if (axis.vertical)
    bounds.bottom = bounds.top + (bounds.bottom - bounds.top) / f;
  else
    bounds.right = bounds.left + (bounds.right - bounds.left) / f;
  // The points have already been bent, so the second mapping starts from the saved ones. Its last
  // argument is false, which rules out a further squeeze.
  points = original;
  Map(axis, points, bounds, first, second, e, false);
}

}  // namespace

void MapBetweenPathsHorizontal(std::vector<RRealPoint>& points, const RRealRect& bounds, const RPath& first,
                               const RPath& second, float margin) {
  Map(Axis{false}, points, bounds, first, second, margin, true);
}

void MapBetweenPathsVertical(std::vector<RRealPoint>& points, const RRealRect& bounds, const RPath& first,
                             const RPath& second, float margin) {
  Map(Axis{true}, points, bounds, first, second, margin, true);
}

// Builds the transform that fits path k into the layout, with r0 and r1 the unfitted boxes of both
// paths. The inset c is 0 without a visible line, 40 for curved paths and 20 for straight ones.
R2dTransform RHeadlineGraphic::FitWarpPath(int k, const RRealRect& r0, const RRealRect& r1, bool smooth) const {
  const float W = m_LayoutSizeF.width, H = m_LayoutSizeF.height;
  float c = (m_LineWeight == 0 || m_OutlineStyle == kFillOutline) ? 0.0f : (smooth ? 40.0f : 20.0f);
  RRealRect u = r0;
  bool empty = false;
  headline::Widen(u, empty, r1);
  const RRealRect& own = k == 0 ? r0 : r1;
  R2dTransform t;
  if (IsHorizontal()) {
    const float edge = std::max(r0.right, r1.right);
    const float sx = headline::NearZero(edge) ? 1.0f : W / edge;
    float sy = 1;
    // A path at most 10 high counts as flat and is neither stretched nor inset. Otherwise the
    // height of both together sets the scale: 500 in a layout of 1000 gives 2.
    if (own.Height() > 10 && u.Height() > 0) {
      sy = H / u.Height();
      if (!(c < H)) c = 0;
    } else {
      c = 0;
    }
    // The first path's top is moved to c and the second's bottom to H - c. Scaling about that same
    // line keeps it there.
    if (k == 0) {
      t.PostTranslate(0, c - r0.top);
      t.PostScaleAboutPoint(0, c, sx, sy);
    } else {
      t.PostTranslate(0, H - c - r1.bottom);
      t.PostScaleAboutPoint(0, H - c, sx, sy);
    }
    return t;
  }
  const float edge = std::max(r0.bottom, r1.bottom);
  const float sy = headline::NearZero(edge) ? 1.0f : H / edge;
  float sx = 1;
  if (own.Width() > 10 && u.Width() > 0) {
    sx = W / u.Width();
    if (!(c < W)) c = 0;
  } else {
    c = 0;
  }
  if (k == 0) {
    t.PostTranslate(c - r0.left, 0);
    t.PostScaleAboutPoint(c, 0, sx, sy);
  } else {
    t.PostTranslate(W - c - r1.right, 0);
    t.PostScaleAboutPoint(W - c, 0, sx, sy);
  }
  return t;
}

// Bends fPoints in place, so a second call without a new layout would bend the letters again.
void RHeadlineGraphic::Warp(const RPoint<int32_t>& margin) {
  if (!m_HasText || !m_LaidOut || !m_pFirstPath || !m_pSecondPath) return;
  const RRealRect r0 = m_pFirstPath->CalcBoundingRect(), r1 = m_pSecondPath->CalcBoundingRect();
  const bool smooth0 = m_pFirstPath->UsesBeziers() || m_pFirstPath->UsesSplines();
  const bool smooth1 = m_pSecondPath->UsesBeziers() || m_pSecondPath->UsesSplines();
  const RPath first(*m_pFirstPath, FitWarpPath(0, r0, r1, smooth0));
  const RPath second(*m_pSecondPath, FitWarpPath(1, r0, r1, smooth1));
  const float W = m_LayoutSizeF.width, H = m_LayoutSizeF.height;
  // A path without length gives no direction to follow, so the points stay unbent, but the box and
  // size below are still set.
  if (first.GetLength() != 0 && second.GetLength() != 0 && !fPoints.empty()) {
    RRealRect bounds;
    bool empty = true;
    for (const RRealPoint& p : fPoints) headline::Widen(bounds, empty, RRealRect(p.x, p.y, p.x, p.y));
    if (IsHorizontal())
      MapBetweenPathsHorizontal(fPoints, bounds, first, second, float(margin.y));
    else
      MapBetweenPathsVertical(fPoints, bounds, first, second, float(margin.x));
    // One bad coordinate would spoil later bounds, so such a point is moved to the middle of the
    // layout.
    for (RRealPoint& p : fPoints)
      if (!headline::IsFinite(p)) p = RRealPoint(W / 2, H / 2);
    InvalidateRenderCache();
  }
  // The box comes from the layout and the margin, not from the bent points: a width of 2000 with
  // margin 50 gives 50 to 1950, and the graphic's width becomes 1950.
  m_GlyphTopLeft = RRealPoint(float(margin.x), float(margin.y));
  m_GlyphBottomRight = RRealPoint(W - float(margin.x), H - float(margin.y));
  SetGraphicSize(RRealSize(W - float(margin.x), H - float(margin.y)));
}
