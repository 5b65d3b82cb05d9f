/*
 * Keeps a vector path as a list of operators mixed with counts, plus a flat list of points, and
 * turns the pair into figures of line and cubic segments when work has to be done. ParseOperators
 * does that conversion and also validates what Define is given. Editing methods such as Reverse
 * and Append take the figures, change them and store them again through SetFigures. Drawing,
 * regions and bounds go through Flatten, which makes one polyline for each figure, while length
 * queries walk the segments directly. The stored path size is separate state that transforms and
 * edits leave as it was.
 */
#include "RPath.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "PathGeometry.h"
#include "RArchive.h"
#include "RDrawingSurface.h"
#include "RGraphic.h"

using framework::geometry::BezierLength;
using framework::geometry::BezierParameterAtLength;
using framework::geometry::BezierPoint;
using framework::geometry::FlattenBezier;

namespace {

// Applied after the transform, so it is measured in the units of the target that CalcPath produces
// points for.
constexpr double kDeviceTolerance = 0.25;
// Applied in the path's own coordinates, for bounds and for finding crossings.
constexpr double kLocalTolerance = 0.01;
// Read checks both stored counts against this limit before it allocates memory for them.
constexpr uint32_t kMaximumStoredCount = uint32_t(1) << 20;
constexpr double kPi = 3.14159265358979323846;

RRealPoint Lerp(const RRealPoint& a, const RRealPoint& b, double t) {
  return RRealPoint(static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t));
}

double Distance(const RRealPoint& a, const RRealPoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

}  // namespace

// A line (c1 and c2 unused) or a cubic Bézier from the previous segment's end.
struct RPath::Segment {
  bool isCurve = false;
  RRealPoint c1, c2, end;
};

// Each segment begins where the one before it ended, and the first begins at start. The closing
// line is not among the segments, so code that measures or draws must go through Drawn.
struct RPath::Figure {
  RRealPoint start;
  std::vector<Segment> segments;
  bool closed = false;

  // The segments with the closing line of a closed figure added.
  std::vector<Segment> Drawn() const {
    std::vector<Segment> drawn = segments;
    const RRealPoint last = segments.empty() ? start : segments.back().end;
    // No line is added when the figure already ends on its start, which avoids a segment of zero
    // length. A closed square stored as a start and three lines yields four lines here.
    if (closed && last != start) drawn.push_back(Segment{false, {}, {}, start});
    return drawn;
  }
};

namespace {

// Walks an operator list into figures; false when the list and points do not agree.
template <class Figure, class Segment>
bool ParseOperators(const EPathOperator* ops, int opCount, const RRealPoint* points, int pointCount,
                    std::vector<Figure>& figures) {
  // Index of the next unread point. Each case checks it against pointCount before reading.
  int p = 0;
  bool open = false;
  Figure figure;
  // Stores the figure only while one is open, so a move that follows a close does not add the
  // closed figure's leftover start as a figure of its own.
  auto flush = [&] {
    if (open) figures.push_back(figure);
    open = false;
  };
  for (int i = 0; i < opCount; ++i) {
    // Read as a plain integer because the list holds counts as well as operators.
    const int op = ops[i];
    if (op == kEnd) break;
    switch (op) {
      case kMoveTo:
        if (p >= pointCount) return false;
        flush();
        figure = Figure();
        figure.start = points[p++];
        open = true;
        break;
      case kClose:
        if (!open) return false;
        figure.closed = true;
        {
          const RRealPoint start = figure.start;
          flush();
          // Drawing may go on from the closed figure's start.
          figure = Figure();
          figure.start = start;
        }
        break;
      case kLine:
      case kBezier:
      case kSpline: {
        if (i + 1 >= opCount) return false;
        // Held in 64 bits so that the multiplication by up to three points per segment cannot
        // overflow before it is compared with the points left.
        const int64_t count = ops[++i];
        // A line takes its end point, a Bézier two control points and its end, and a spline a
        // point on the curve and its end.
        const int perSegment = op == kLine ? 1 : op == kBezier ? 3 : 2;
        if (count < 1 || count * perSegment > pointCount - p) return false;
        // Drawing without a move is accepted only after a close, which has left its start in
        // figure. At the very beginning of a list there is no such point, so the list is refused.
        if (!open) {
          if (figures.empty()) return false;
          open = true;
        }
        for (int64_t s = 0; s < count; ++s) {
          const RRealPoint from = figure.segments.empty() ? figure.start : figure.segments.back().end;
          if (op == kLine) {
            figure.segments.push_back(Segment{false, {}, {}, points[p]});
          } else if (op == kBezier) {
            figure.segments.push_back(Segment{true, points[p], points[p + 1], points[p + 2]});
          } else {
            // The quadratic through `a` at its middle, as a cubic.
            const RRealPoint a = points[p], b = points[p + 1];
            // A quadratic's middle is from/4 + c/2 + b/4, and solving that for a gives c. From
            // (0,0) through (5,5) to (10,0), c is (5,10). The cubic's control points then lie two
            // thirds of the way from each end towards c.
            const RRealPoint c(2 * a.x - (from.x + b.x) / 2, 2 * a.y - (from.y + b.y) / 2);
            figure.segments.push_back(Segment{true, Lerp(from, c, 2.0 / 3), Lerp(b, c, 2.0 / 3), b});
          }
          p += perSegment;
        }
        break;
      }
      default:
        return false;
    }
  }
  flush();
  // Points left over mean that the lists do not belong together. Operators after kEnd are ignored,
  // but points meant for them still cause a refusal.
  return p == pointCount;
}

}  // namespace

// Only the points are transformed; the copied path size keeps the value it had in the source.
RPath::RPath(const RPath& path, const R2dTransform& transform) : RPath(path) { ApplyTransform(transform); }

// Builds fresh figures on each call, so changes to them have no effect until they go back through
// SetFigures. Splines come out as cubic segments. The parse result is not looked at because Define
// stores only lists that have already parsed.
std::vector<RPath::Figure> RPath::GetFigures() const {
  std::vector<Figure> figures;
  ParseOperators<Figure, Segment>(fOperators.data(), static_cast<int>(fOperators.size()), fPoints.data(),
                                  static_cast<int>(fPoints.size()), figures);
  return figures;
}

// Writes each run of segments of the same kind as one operator and a count: two lines and a curve
// become kLine 2, kBezier 1. Splines are not written again, since the figures hold them as cubics.
// Each figure gets its own kMoveTo, even one that went on from a closed figure's start.
void RPath::SetFigures(const std::vector<Figure>& figures) {
  fOperators.clear();
  fPoints.clear();
  for (const Figure& figure : figures) {
    fOperators.push_back(kMoveTo);
    fPoints.push_back(figure.start);
    size_t i = 0;
    while (i < figure.segments.size()) {
      const bool curve = figure.segments[i].isCurve;
      size_t j = i;
      while (j < figure.segments.size() && figure.segments[j].isCurve == curve) ++j;
      fOperators.push_back(curve ? kBezier : kLine);
      fOperators.push_back(static_cast<EPathOperator>(j - i));
      for (; i < j; ++i) {
        const Segment& s = figure.segments[i];
        if (curve) {
          fPoints.push_back(s.c1);
          fPoints.push_back(s.c2);
        }
        fPoints.push_back(s.end);
      }
    }
    if (figure.closed) fOperators.push_back(kClose);
  }
  fOperators.push_back(kEnd);
}

// The old path is cleared first, so a refused list leaves the path undefined. The figures serve
// only as a check: the operators are stored as given, which keeps splines as splines.
bool RPath::Define(const EPathOperator* operators, int operatorCount, const RRealPoint* points, int pointCount) {
  Undefine();
  std::vector<Figure> figures;
  if (operatorCount <= 0 || !ParseOperators<Figure, Segment>(operators, operatorCount, points, pointCount, figures))
    return false;
  fOperators.assign(operators, operators + operatorCount);
  if (std::find(fOperators.begin(), fOperators.end(), kEnd) == fOperators.end()) fOperators.push_back(kEnd);
  fPoints.assign(points, points + pointCount);
  return true;
}

bool RPath::Define(const std::vector<EPathOperator>& operators, const std::vector<RRealPoint>& points) {
  return Define(operators.data(), static_cast<int>(operators.size()), points.data(), static_cast<int>(points.size()));
}

bool RPath::Define(const std::vector<EPathOperator>& operators, const std::vector<RIntPoint>& points) {
  return Define(operators, std::vector<RRealPoint>(points.begin(), points.end()));
}

bool RPath::Define(const RRealRect& rect) {
  // Three lines are enough, since the close draws the fourth side.
  const std::vector<EPathOperator> ops{kMoveTo, kLine, EPathOperator(3), kClose, kEnd};
  const std::vector<RRealPoint> points{rect.m_TopLeft, RRealPoint(rect.right, rect.top), rect.m_BottomRight,
                                       RRealPoint(rect.left, rect.bottom)};
  if (!Define(ops, points)) return false;
  // Must follow Define, which resets the size.
  fPathSize = rect.GetSize();
  return true;
}

bool RPath::Define(const RIntRect& rect) { return Define(RRealRect(rect)); }

// Splits the points evenly between the figures: 8 points in 2 figures give two figures of 4, the
// second starting at points[4]. The test for figures below 1 comes before the remainder, which
// would otherwise divide by zero.
bool RPath::Define(const RIntPoint* points, int count, int figures, bool closed) {
  Undefine();
  if (!points || figures < 1 || count % figures != 0 || count / figures < 2) return false;
  const int per = count / figures;
  std::vector<Figure> list;
  for (int f = 0; f < figures; ++f) {
    Figure figure;
    figure.start = points[f * per];
    for (int i = 1; i < per; ++i) figure.segments.push_back(Segment{false, {}, {}, points[f * per + i]});
    figure.closed = closed;
    list.push_back(figure);
  }
  SetFigures(list);
  return true;
}

// Each figure is a start followed by pairs of a point on the arc and the arc's end, so its point
// count must be odd and at least 3. Five points make two arcs, 0-1-2 and 2-3-4, which share point
// 2.
bool RPath::DefineFromArcs(const RIntPoint* points, int count, int figures) {
  Undefine();
  if (!points || figures < 1 || count % figures != 0) return false;
  const int per = count / figures;
  if (per < 3 || per % 2 == 0) return false;
  std::vector<Figure> list;
  for (int f = 0; f < figures; ++f) {
    const RIntPoint* p = points + f * per;
    Figure figure;
    figure.start = p[0];
    for (int k = 0; k + 2 < per; k += 2) {
      const double x0 = p[k].x, y0 = p[k].y, x1 = p[k + 1].x, y1 = p[k + 1].y, x2 = p[k + 2].x, y2 = p[k + 2].y;
      // Centre: where the perpendicular bisectors of the two chords meet.
      const double ax = x1 - x0, ay = y1 - y0, bx = x2 - x1, by = y2 - y1;
      // The cross product of the two chords. It is zero when the three points lie on one line or
      // neighbours coincide; no single circle is defined then, so two straight lines are used.
      const double det = ax * by - ay * bx;
      if (det == 0) {
        figure.segments.push_back(Segment{false, {}, {}, p[k + 1]});
        figure.segments.push_back(Segment{false, {}, {}, p[k + 2]});
        continue;
      }
      // Each bisector is written as chord · centre = chord · midpoint, and the two equations are
      // solved by Cramer's rule. For (10,0), (0,10), (-10,0) both right sides are 0 and det is
      // 200, so the centre is (0,0) and the radius 10.
      const double c0 = (ax * (x0 + x1) + ay * (y0 + y1)) / 2, c1 = (bx * (x1 + x2) + by * (y1 + y2)) / 2;
      const double cx = (c0 * by - ay * c1) / det, cy = (ax * c1 - c0 * bx) / det;
      const double r = std::hypot(x0 - cx, y0 - cy);
      const double a0 = std::atan2(y0 - cy, x0 - cx), a1 = std::atan2(y1 - cy, x1 - cx),
                   a2 = std::atan2(y2 - cy, x2 - cx);
      // The direct turn from first to last angle is kept only if the middle angle lies on it;
      // otherwise the arc goes the other way round. With angles 0, π/2 and π the sweep stays π,
      // but with -π/2 in the middle it becomes -π.
      double sweep = a2 - a0;
      if (a0 >= a2) {
        if (!(a2 < a1 && a1 < a0)) sweep += 2 * kPi;
      } else if (!(a0 < a1 && a1 < a2)) {
        sweep -= 2 * kPi;
      }
      // Pieces of at most 45 degrees keep the cubic within 5e-6 of the radius.
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 4) - 1e-9)));
      // The handle length carries the sign of step, so the same tangent formulas below serve both
      // directions of travel.
      const double step = sweep / pieces, handle = 4.0 / 3.0 * std::tan(step / 4) * r;
      for (int i = 0; i < pieces; ++i) {
        const double from = a0 + step * i, to = a0 + step * (i + 1);
        const RRealPoint start(static_cast<float>(cx + r * std::cos(from)), static_cast<float>(cy + r * std::sin(from)));
        RRealPoint end(static_cast<float>(cx + r * std::cos(to)), static_cast<float>(cy + r * std::sin(to)));
        // The last piece ends exactly on the given point, so that the next arc starts there
        // without a rounding gap.
        if (i == pieces - 1) end = p[k + 2];
        const RRealPoint h1(static_cast<float>(start.x - handle * std::sin(from)),
                            static_cast<float>(start.y + handle * std::cos(from)));
        const RRealPoint h2(static_cast<float>(cx + r * std::cos(to) + handle * std::sin(to)),
                            static_cast<float>(cy + r * std::sin(to) - handle * std::cos(to)));
        figure.segments.push_back(Segment{true, h1, h2, end});
      }
    }
    list.push_back(figure);
  }
  SetFigures(list);
  return true;
}

// Parses into a separate path first, so a refused list leaves this one unchanged.
bool RPath::MergePoints(const std::vector<EPathOperator>& operators, const std::vector<RRealPoint>& points) {
  RPath added;
  if (!added.Define(operators, points)) return false;
  Append(added);
  return true;
}

void RPath::Undefine() {
  fOperators.clear();
  fPoints.clear();
  fPathSize = RRealSize();
}

// A path made only of moves counts as empty even though it has figures.
bool RPath::IsEmpty() const {
  for (const Figure& figure : GetFigures())
    if (!figure.segments.empty()) return false;
  return true;
}

// Looks at the stored operators, not the figures, so a path of splines answers false until an edit
// rewrites it. Counts have to be stepped over because a count may have the same value as an
// operator.
bool RPath::UsesBeziers() const {
  for (size_t i = 0; i < fOperators.size(); ++i) {
    if (fOperators[i] == kBezier) return true;
    if (fOperators[i] == kLine || fOperators[i] == kSpline) ++i;  // skip the count
  }
  return false;
}

// Turns false once an edit such as Reverse or Append has stored the splines as Béziers.
bool RPath::UsesSplines() const {
  for (size_t i = 0; i < fOperators.size(); ++i) {
    if (fOperators[i] == kSpline) return true;
    if (fOperators[i] == kLine || fOperators[i] == kBezier) ++i;
  }
  return false;
}

// Without a stored size, the extent is measured from the origin and not from the left and top of
// the bounds. Bounds from (10,10) to (50,30) give 50 by 30.
RRealSize RPath::GetPathSize() const {
  if (fPathSize.width != 0 || fPathSize.height != 0) return fPathSize;
  const RRealRect bounds = CalcBoundingRect();
  return RRealSize(std::max(0.0f, bounds.right), std::max(0.0f, bounds.bottom));
}

// Reverses both the order of the figures and the direction of each. A start A with segments to B
// and C becomes a start C with segments to B and A; a curve's control points swap places as well.
void RPath::Reverse() {
  std::vector<Figure> figures = GetFigures();
  std::vector<Figure> reversed;
  for (auto f = figures.rbegin(); f != figures.rend(); ++f) {
    Figure r;
    r.closed = f->closed;
    r.start = f->segments.empty() ? f->start : f->segments.back().end;
    for (size_t i = f->segments.size(); i-- > 0;) {
      const Segment& s = f->segments[i];
      const RRealPoint end = i == 0 ? f->start : f->segments[i - 1].end;
      r.segments.push_back(Segment{s.isCurve, s.c2, s.c1, end});
    }
    reversed.push_back(r);
  }
  const RRealSize size = fPathSize;
  SetFigures(reversed);
  fPathSize = size;
}

// With orientation 2 the lines that change in y are converted, and with other values those that
// change in x. Control points at one and two thirds keep the line's shape. The implied closing
// line of a closed figure stays a line.
void RPath::ConvertLinesToBeziers(int orientation) {
  std::vector<Figure> figures = GetFigures();
  for (Figure& figure : figures) {
    RRealPoint from = figure.start;
    for (Segment& s : figure.segments) {
      const bool along = orientation == 2 ? s.end.y != from.y : s.end.x != from.x;
      if (!s.isCurve && along) s = Segment{true, Lerp(from, s.end, 1.0 / 3), Lerp(from, s.end, 2.0 / 3), s.end};
      from = s.end;
    }
  }
  const RRealSize size = fPathSize;
  SetFigures(figures);
  fPathSize = size;
}

void RPath::ApplyTransform(const R2dTransform& transform) {
  for (RRealPoint& point : fPoints) point = point * transform;
}

// Transforms only the added figures. Both sets are copied out before SetFigures rewrites the
// lists, so a path can be appended to itself.
void RPath::Append(const RPath& path, const R2dTransform& transform) {
  if (!path.IsDefined()) return;
  std::vector<Figure> figures = GetFigures();
  for (Figure figure : path.GetFigures()) {
    figure.start = figure.start * transform;
    for (Segment& s : figure.segments) {
      s.c1 = s.c1 * transform;
      s.c2 = s.c2 * transform;
      s.end = s.end * transform;
    }
    figures.push_back(figure);
  }
  const RRealSize size = fPathSize;
  SetFigures(figures);
  fPathSize = size;
}

RRealRect RPath::MergeWith(const R2dTransform& transform, RSingleGraphic& graphic) const {
  if (!IsDefined()) return RRealRect();
  const RPath moved(*this, transform);
  // The path operation goes in front of the end marker, or at the end of the list when there is
  // none. The kind, point count, operators and points are added to the ends of their lists, so
  // these stay in the same order as the paths.
  const auto end = std::find(graphic.fOperations.begin(), graphic.fOperations.end(),
                             static_cast<int32_t>(RSingleGraphic::kEndGraphic));
  graphic.fOperations.insert(end, RSingleGraphic::kPathOperation);
  graphic.fKinds.push_back(kFilled);
  graphic.fCounts.push_back(static_cast<int32_t>(moved.fPoints.size()));
  graphic.fPathOperators.insert(graphic.fPathOperators.end(), moved.fOperators.begin(), moved.fOperators.end());
  graphic.fPoints.insert(graphic.fPoints.end(), moved.fPoints.begin(), moved.fPoints.end());
  graphic.InvalidateRenderCache();
  return moved.CalcBoundingRect();
}

// Includes the closing lines of closed figures but not the jumps between figures.
float RPath::GetLength() const {
  double length = 0;
  for (const Figure& figure : GetFigures()) {
    RRealPoint from = figure.start;
    for (const Segment& s : figure.Drawn()) {
      length += s.isCurve ? BezierLength(from, s.c1, s.c2, s.end) : Distance(from, s.end);
      from = s.end;
    }
  }
  return static_cast<float>(length);
}

RRealPoint RPath::PointOnPath(float value, EPathPosition position) const {
  const std::vector<Figure> figures = GetFigures();
  if (figures.empty()) return RRealPoint();
  // A fraction is clamped and scaled to a length, after which both modes walk the same way. On a
  // 10 by 10 rectangle, 0.625 gives 25: two sides use up 20, and the point lies halfway along the
  // third.
  double remaining = position == kByFraction ? std::clamp(value, 0.0f, 1.0f) * GetLength() : value;
  RRealPoint last = figures.front().start;
  if (remaining <= 0) return last;
  for (const Figure& figure : figures) {
    RRealPoint from = figure.start;
    for (const Segment& s : figure.Drawn()) {
      const double length = s.isCurve ? BezierLength(from, s.c1, s.c2, s.end) : Distance(from, s.end);
      if (remaining <= length && length > 0) {
        if (!s.isCurve) return Lerp(from, s.end, remaining / length);
        return BezierPoint(from, s.c1, s.c2, s.end, BezierParameterAtLength(from, s.c1, s.c2, s.end, remaining));
      }
      remaining -= length;
      from = last = s.end;
    }
  }
  // Reached when the length goes past the end, or when rounding leaves a small remainder after the
  // last segment.
  return last;
}

// Reports in consumed how much of the length fitted. On a path of length 40, a start of 35 and a
// length of 10 consume 5 and give the end point.
RRealPoint RPath::PointOnPath(float start, float length, float& consumed) const {
  const float total = GetLength();
  const float from = std::clamp(start, 0.0f, total);
  consumed = std::clamp(length, 0.0f, total - from);
  return PointOnPath(from + consumed, kByLength);
}

// Curves are transformed before they are flattened, so the tolerance holds in the target's units
// whatever the scale. A figure without segments still gives a polyline of one point, which keeps
// polylines and figures matched by index for Render.
std::vector<std::vector<RRealPoint>> RPath::Flatten(const R2dTransform& transform, double tolerance) const {
  std::vector<std::vector<RRealPoint>> polylines;
  for (const Figure& figure : GetFigures()) {
    std::vector<RRealPoint> line{figure.start * transform};
    RRealPoint from = line.front();
    for (const Segment& s : figure.Drawn()) {
      const RRealPoint end = s.end * transform;
      if (s.isCurve)
        FlattenBezier(from, s.c1 * transform, s.c2 * transform, end, tolerance, line);
      else
        line.push_back(end);
      from = end;
    }
    polylines.push_back(line);
  }
  return polylines;
}

namespace {
// Finds the first crossing in drawing order and leaves point untouched when there is none.
bool Crossing(const std::vector<std::vector<RRealPoint>>& lines, float value, bool alongX, RRealPoint& point) {
  for (const auto& line : lines) {
    for (size_t i = 1; i < line.size(); ++i) {
      const double a = alongX ? line[i - 1].x : line[i - 1].y, b = alongX ? line[i].x : line[i].y;
      if ((value < std::min(a, b)) || (value > std::max(a, b))) continue;
      // An edge lying wholly on the value gives its first point and avoids a division by zero. An
      // edge from 2 to 10 crosses 4 at t = 0.25.
      const double t = a == b ? 0.0 : (value - a) / (b - a);
      point = Lerp(line[i - 1], line[i], t);
      return true;
    }
  }
  return false;
}
}  // namespace

bool RPath::PointAtX(float x, RRealPoint& point) const {
  return Crossing(Flatten(R2dTransform(), kLocalTolerance), x, true, point);
}

bool RPath::PointAtY(float y, RRealPoint& point) const {
  return Crossing(Flatten(R2dTransform(), kLocalTolerance), y, false, point);
}

RRealRect RPath::CalcBoundingRect() const {
  const auto lines = Flatten(R2dTransform(), kLocalTolerance);
  if (lines.empty()) return RRealRect();
  // Starts from a real point, as an empty rectangle would pull the origin into the bounds.
  // Flattened points are used because control points can lie outside the curve.
  RRealRect bounds(lines.front().front(), lines.front().front());
  for (const auto& line : lines)
    for (const RRealPoint& p : line) bounds.AddPoint(p);
  return bounds;
}

// Puts the points of all figures in one array with one count per figure, the layout that GDI's
// polygon calls expect. A closed rectangle contributes 5 points, as its start is repeated at the
// end.
void RPath::CalcPath(const R2dTransform& transform, std::vector<RIntPoint>& points, std::vector<int>& counts) const {
  points.clear();
  counts.clear();
  for (const auto& line : Flatten(transform, kDeviceTolerance)) {
    for (const RRealPoint& p : line) points.push_back(RIntPoint(p));
    counts.push_back(static_cast<int>(line.size()));
  }
}

std::vector<bool> RPath::GetClosedFigures() const {
  std::vector<bool> closed;
  for (const Figure& figure : GetFigures()) closed.push_back(figure.closed);
  return closed;
}

// The caller owns the region and must delete it. With ALTERNATE filling, a figure inside another
// cuts a hole, and open figures are treated as closed.
HRGN RPath::CreateRegion(const R2dTransform& transform) const {
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  CalcPath(transform, points, counts);
  if (points.empty()) return nullptr;
  std::vector<POINT> list;
  for (const RIntPoint& p : points) list.push_back(POINT{p.x, p.y});
  return CreatePolyPolygonRgn(list.data(), counts.data(), static_cast<int>(counts.size()), ALTERNATE);
}

void RPath::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                   YFillMethod method) const {
  HDC dc = surface.GetSurfaceDC();
  if (!dc || !IsDefined()) return;
  const int saved = SaveDC(dc);
  // An empty clip means no further clipping, not that nothing is drawn.
  if (!clip.IsEmpty()) surface.IntersectClipRect(clip);
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  CalcPath(transform, points, counts);
  if (method != kStroked) surface.FillPolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()), transform);
  if (method != kFilled) {
    const std::vector<Figure> figures = GetFigures();
    size_t at = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
      // Figures and counts share their order, so the closed flag picks the outline call, and at
      // steps to the figure's first point.
      if (figures[f].closed)
        surface.FramePolygon(points.data() + at, counts[f]);
      else
        surface.Polyline(points.data() + at, counts[f]);
      at += static_cast<size_t>(counts[f]);
    }
  }
  RestoreDC(dc, saved);
  // RestoreDC brings back the drawing state from before, so the mode is set again after it.
  surface.SetForegroundMode(surface.GetForegroundMode());
}

void RPath::Render(RDrawingSurface& surface, const RRealSize& size, const R2dTransform& transform,
                   const RIntRect& clip, const RColor& color, bool outline) const {
  const RRealSize pathSize = GetPathSize();
  // A dimension of zero keeps a scale of 1 instead of dividing by zero. A path 50 wide drawn at
  // 200 is scaled by 4 before the caller's transform applies.
  R2dTransform scaled = R2dTransform::Scaling(pathSize.width > 0 ? size.width / pathSize.width : 1.0f,
                                              pathSize.height > 0 ? size.height / pathSize.height : 1.0f);
  scaled = scaled * transform;
  const RColor savedFill = surface.GetFillColor();
  surface.SetFillColor(color);
  Render(surface, scaled, clip, outline ? kFilledAndStroked : kFilled);
  surface.SetFillColor(savedFill);
}

void RPath::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip, YFillMethod method,
                   const RColor& penColor, int32_t penWidth, const RColor& fillColor) const {
  const RColor savedPen = surface.GetPenColor(), savedFill = surface.GetFillColor();
  const int32_t savedWidth = surface.GetPenWidth();
  surface.SetPenColor(penColor);
  surface.SetPenWidth(penWidth);
  surface.SetFillColor(fillColor);
  Render(surface, transform, clip, method);
  surface.SetPenColor(savedPen);
  surface.SetPenWidth(savedWidth);
  surface.SetFillColor(savedFill);
}

void RPath::ClipSurface(RDrawingSurface& surface, const R2dTransform& transform) const {
  HRGN region = CreateRegion(transform);
  // A path without figures leaves the surface's clipping as it is.
  if (!region) return;
  surface.IntersectClipRegion(region);
  DeleteObject(region);
}

// The layout must match Read: operator count, operators with their embedded counts, point count,
// points, size.
void RPath::Write(RArchive& archive) const {
  archive << static_cast<uint32_t>(fOperators.size());
  for (EPathOperator op : fOperators) archive << static_cast<int32_t>(op);
  archive << static_cast<uint32_t>(fPoints.size());
  for (const RRealPoint& p : fPoints) archive << p.x << p.y;
  archive << fPathSize.width << fPathSize.height;
}

// Reads into local data and assigns at the very end, so an exception leaves this path unchanged.
void RPath::Read(RArchive& archive) {
  uint32_t opCount = 0;
  archive >> opCount;
  if (opCount > kMaximumStoredCount) throw YException(kErrDamagedFile);
  std::vector<EPathOperator> ops(opCount);
  for (EPathOperator& op : ops) {
    int32_t value = 0;
    archive >> value;
    op = static_cast<EPathOperator>(value);
  }
  uint32_t pointCount = 0;
  archive >> pointCount;
  if (pointCount > kMaximumStoredCount) throw YException(kErrDamagedFile);
  std::vector<RRealPoint> points(pointCount);
  for (RRealPoint& p : points) archive >> p.x >> p.y;
  RRealSize size;
  archive >> size.width >> size.height;
  RPath path;
  // Define checks the stored lists again. An undefined path is stored with no operators, which
  // Define would refuse, so it is let through here.
  if (opCount > 0 && !path.Define(ops, points)) throw YException(kErrDamagedFile);
  path.fPathSize = size;
  *this = path;
}

RArchive& operator<<(RArchive& archive, const RClippingPath& path) {
  archive << static_cast<uint16_t>(1);
  path.Write(archive);
  return archive;
}

// Another version throws before any of the path is read.
RArchive& operator>>(RArchive& archive, RClippingPath& path) {
  uint16_t version = 0;
  archive >> version;
  if (version != 1) throw YException(kErrUnsupportedFormat);
  path.Read(archive);
  return archive;
}
