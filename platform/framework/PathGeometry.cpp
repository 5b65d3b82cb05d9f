/*
 * Evaluates, flattens and measures cubic Bézier curves, and builds an ellipse from four of them.
 * Flattening halves a curve until each piece is close to its chord. Measuring integrates the speed
 * along the curve, halving where the estimate is not yet steady, and the search for a parameter at
 * a given distance repeats that measurement. The working is in double, while the points are stored
 * as they come from RRealPoint.
 */
#include "PathGeometry.h"

#include <cmath>

namespace framework::geometry {

namespace {

// Kappa: the control distance of a quarter circle as a cubic.
constexpr double kKappa = 0.5522847498307936;

// One curve with its coordinates split by axis, for measuring.
struct Cubic {
  double x[4], y[4];
  Cubic(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3)
      : x{p0.x, p1.x, p2.x, p3.x}, y{p0.y, p1.y, p2.y, p3.y} {}
  // The magnitude of the derivative at t; its integral over a range of t is the arc length there.
  double Speed(double t) const {
    const double u = 1 - t;
    const double dx = 3 * (u * u * (x[1] - x[0]) + 2 * u * t * (x[2] - x[1]) + t * t * (x[3] - x[2]));
    const double dy = 3 * (u * u * (y[1] - y[0]) + 2 * u * t * (y[2] - y[1]) + t * t * (y[3] - y[2]));
    return std::sqrt(dx * dx + dy * dy);
  }
  // Five-point Gauss-Legendre over [a, b].
  double Gauss(double a, double b) const {
    static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                      0.2369268850561891, 0.2369268850561891};
    // The nodes are given for -1 to 1; half and mid map them onto a to b, and the sum is scaled by
    // half to match.
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double sum = 0;
    for (int i = 0; i < 5; ++i) sum += weights[i] * Speed(mid + half * nodes[i]);
    return sum * half;
  }
  // `whole` is the one-piece estimate for a to b. When the two halves add up to nearly the same,
  // they are accepted; otherwise each is refined with its own estimate as the new `whole`. The
  // depth limit ends the recursion on curves that do not settle.
  double Length(double a, double b, double whole, int depth) const {
    const double m = (a + b) / 2;
    const double left = Gauss(a, m), right = Gauss(m, b);
    if (depth >= 12 || std::fabs(left + right - whole) <= 1e-9 * std::fmax(1.0, std::fabs(whole)))
      return left + right;
    return Length(a, m, left, depth + 1) + Length(m, b, right, depth + 1);
  }
};

// Appends only end points of pieces, the left half before the right, so the output runs in order
// along the curve.
void Flatten(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3,
             double tolerance, int depth, std::vector<RRealPoint>& out) {
  // Flat enough when both control points lie near the chord.
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  auto distance = [&](const RRealPoint& p) -> double {
    // With the ends together, as in a loop, there is no chord direction to divide by, so the
    // distance to the start point is used.
    if (chord < 1e-9) return std::hypot(p.x - p0.x, p.y - p0.y);
    // The cross product divided by the chord's length is the distance from the line through both
    // ends.
    return std::fabs((p.x - p0.x) * dy - (p.y - p0.y) * dx) / chord;
  };
  // A curve with a coordinate that is not a number is not split: it draws nothing.
  if (depth >= 16 || !(std::fmax(distance(p1), distance(p2)) > tolerance)) {
    out.push_back(p3);
    return;
  }
  auto mid = [](const RRealPoint& a, const RRealPoint& b) -> RRealPoint { return RRealPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
  // De Casteljau's halving: m is the curve's point at t = 0.5, and the two halves share it, so no
  // gap opens between them.
  const RRealPoint a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
  const RRealPoint d = mid(a, b), e = mid(b, c), m = mid(d, e);
  Flatten(p0, a, d, m, tolerance, depth + 1, out);
  Flatten(m, e, c, p3, tolerance, depth + 1, out);
}

}  // namespace

RRealPoint BezierPoint(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3,
                       double t) {
  const double u = 1 - t;
  // The Bernstein weights, which add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return RRealPoint(static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                    static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

void FlattenBezier(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3,
                   double tolerance, std::vector<RRealPoint>& out) {
  // A tolerance of zero or less would split down to the depth limit, so 0.25 takes its place.
  Flatten(p0, p1, p2, p3, tolerance > 0 ? tolerance : 0.25, 0, out);
}

double BezierLength(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3) {
  const Cubic cubic(p0, p1, p2, p3);
  return cubic.Length(0, 1, cubic.Gauss(0, 1), 0);
}

double BezierParameterAtLength(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2,
                               const RRealPoint& p3, double distance) {
  const Cubic cubic(p0, p1, p2, p3);
  const double total = cubic.Length(0, 1, cubic.Gauss(0, 1), 0);
  // A curve without length answers 0 for whatever distance is asked.
  if (distance <= 0 || total <= 0) return 0;
  if (distance >= total) return 1;
  // Bisection on the arc length: monotone, and 40 steps reach float precision.
  double low = 0, high = 1;
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    if (cubic.Length(0, mid, cubic.Gauss(0, mid), 0) < distance)
      low = mid;
    else
      high = mid;
  }
  return (low + high) / 2;
}

// The first and last points are equal, which closes the outline, and the path goes first towards
// the smaller y. For a rectangle from (0,0) to (200,100) it starts at (200,50), with controls near
// (200,22.4) and (155.2,0), and reaches (100,0).
std::vector<RRealPoint> EllipseBeziers(const RRect<float>& rect) {
  const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
  const double rx = (rect.right - rect.left) / 2.0, ry = (rect.bottom - rect.top) / 2.0;
  const double kx = rx * kKappa, ky = ry * kKappa;
  auto p = [](double x, double y) -> RRealPoint { return RRealPoint(static_cast<float>(x), static_cast<float>(y)); };
  return {p(cx + rx, cy),      p(cx + rx, cy - ky), p(cx + kx, cy - ry), p(cx, cy - ry), p(cx - kx, cy - ry),
          p(cx - rx, cy - ky), p(cx - rx, cy),      p(cx - rx, cy + ky), p(cx - kx, cy + ry), p(cx, cy + ry),
          p(cx + kx, cy + ry), p(cx + rx, cy + ky), p(cx + rx, cy)};
}

}  // namespace framework::geometry
