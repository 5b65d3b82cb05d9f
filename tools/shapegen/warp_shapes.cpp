/*
 * Turns a few sine and linear formulas and some fixed corner points into drawing paths, then packs
 * them as big-endian bytes. Each generator fills one PathBuilder per path; AppendTo copies its
 * records into a WarpResource and adds the end record, so the order of the AppendTo calls is the
 * order of the paths in the output. The curve flag that BezierTo sets in a builder decides the
 * header's first value for balloons, while envelopes take it from their straight flag. Encode runs
 * last and writes whatever records it is given, without checking coordinates or path order.
 */
#include "warp_shapes.h"

#include <cmath>
#include <functional>

namespace shapegen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Keeps only the low 16 bits of v, so larger values lose their upper half without notice.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}
// Rounds to the nearest 1/65536 and goes through int32_t so that a negative value keeps its two's
// complement bits. For example, 2.5 becomes 163840, written as 00 02 80 00.
void PutFixed(std::vector<uint8_t>& out, double v) { Put32(out, uint32_t(int32_t(std::lround(v * 65536.0)))); }

using Edge = std::function<double(double)>;  // offset across the warp at u from 0 to 1

// A horizontal envelope (x along, y across) or a vertical one (y along, x across).
// Along runs 0 to 5; across, the first edge and the second edge lie within 0 to 2.
WarpResource Envelope(const std::string& name, bool header, bool vertical, Edge first, Edge second,
                      bool straight) {
  // Swapping the axes here lets the same edge functions serve both directions: along 2.5 and
  // across 0.3 is (2.5, 0.3) in a horizontal warp and (0.3, 2.5) in a vertical one.
  auto point = [vertical](double along, double across) {
    return vertical ? Point{across, along} : Point{along, across};
  };
  // The returned function copies reverse, which ends with this call, but refers to the edge, which
  // must outlive it. PathBuilder::Curve samples slightly beyond both ends for its tangents, so a
  // smooth edge must also give sensible values just outside 0 to 1.
  auto curve = [&](const Edge& edge, bool reverse) {
    return [&, reverse](double t) {
      double u = reverse ? 1 - t : t;
      return point(5 * u, edge(u));
    };
  };
  PathBuilder outline(0), one(1), two(2);
  auto trace = [&](PathBuilder& path, const Edge& edge, bool reverse, bool move) {
    if (straight) {
      // The number of steps must stay even: step 4 of 8 falls exactly on u = 0.5, where the peak
      // and notch families have their corner.
      const int steps = 8;
      for (int i = 0; i <= steps; ++i) {
        double u = reverse ? 1 - double(i) / steps : double(i) / steps;
        if (i == 0 && move) path.MoveTo(point(5 * u, edge(u)));
        else path.LineTo(point(5 * u, edge(u)));
      }
    } else {
      path.Curve(curve(edge, reverse), 0, 1, 4, move);
    }
  };
  // The outline is one closed loop: along the first edge, across the far end, back along the
  // second edge, and closed across the near end.
  trace(outline, first, false, true);
  // Needed before the second edge because a curve traced without a move starts wherever the path
  // stands. With straight edges the trace repeats this point as a line of no length.
  outline.LineTo(point(5, second(1)));
  trace(outline, second, true, false);
  outline.Close();
  // Unlike the outline, both warp paths run forwards, so equal positions along them face each
  // other.
  trace(one, first, false, true);
  trace(two, second, false, true);

  WarpResource resource{name, header, uint16_t(straight ? 1 : 2), 1, {}};
  outline.AppendTo(resource.records);
  one.AppendTo(resource.records);
  two.AppendTo(resource.records);
  return resource;
}

// The two edges of an envelope as offsets across it, and whether they are drawn with lines instead
// of Beziers.
struct Family {
  Edge first, second;
  bool straight;
};

// The warp families, each at an amplitude a between 0.3 and 0.9.
Family MakeFamily(int family, double a) {
  // s is 0 at both ends and 1 in the middle; w is 1 at u = 0.25 and -1 at u = 0.75. The edges
  // below capture by value because they are called after this function has returned.
  auto s = [](double u) { return std::sin(kPi * u); };
  auto w = [](double u) { return std::sin(2 * kPi * u); };
  switch (family) {
    case 0:  // arch
      // With a = 0.6 the first edge goes 0.6, 0, 0.6 and the second 2, 1.4, 2, so the gap stays 2
      // - a = 1.4 all along.
      return {[=](double u) { return a * (1 - s(u)); }, [=](double u) { return 2 - a * s(u); }, false};
    case 1:  // valley
      return {[=](double u) { return a * s(u); }, [=](double u) { return 2 - a + a * s(u); }, false};
    case 2:  // bulge
      return {[=](double u) { return a * (1 - s(u)); }, [=](double u) { return 2 - a * (1 - s(u)); }, false};
    case 3:  // pinch
      // The gap shrinks from 2 at the ends to 2 - 2a in the middle, 0.2 at a = 0.9. An amplitude
      // of 1 or more would make the edges meet or cross here and in the bulge, widening and
      // narrowing families.
      return {[=](double u) { return a * s(u); }, [=](double u) { return 2 - a * s(u); }, false};
    case 4:  // wave
      // Both edges shift by the same amount, so the gap stays 2 - a; the next family is the same
      // movement in the opposite phase.
      return {[=](double u) { return a / 2 * (1 - w(u)); }, [=](double u) { return 2 - a / 2 * (1 + w(u)); }, false};
    case 5:  // flag: both edges wave together
      return {[=](double u) { return a / 2 * (1 + w(u)); }, [=](double u) { return 2 - a + a / 2 * (1 + w(u)); }, false};
    case 6:  // rising slant
      return {[=](double u) { return a * (1 - u); }, [=](double u) { return 2 - a * u; }, true};
    case 7:  // falling slant
      return {[=](double u) { return a * u; }, [=](double u) { return 2 - a * (1 - u); }, true};
    case 8:  // widening to the right
      return {[=](double u) { return a * (1 - u); }, [=](double u) { return 2 - a * (1 - u); }, true};
    case 9:  // narrowing to the right
      return {[=](double u) { return a * u; }, [=](double u) { return 2 - a * u; }, true};
    case 10:  // peak
      return {[=](double u) { return a * std::fabs(2 * u - 1); }, [=](double u) { return 2 - a + a * std::fabs(2 * u - 1); }, true};
    case 11:  // notch
      return {[=](double u) { return a * (1 - std::fabs(2 * u - 1)); }, [=](double u) { return 2 - a * std::fabs(2 * u - 1); }, true};
    default:  // arched top over a straight base
      return {[=](double u) { return a * (1 - s(u)); }, [](double) { return 2.0; }, false};
  }
}

// Takes two opposite corners and goes from a along x first; Close draws the fourth side.
PathBuilder Rectangle(uint8_t path, Point a, Point b) {
  PathBuilder p(path);
  p.MoveTo(a);
  p.LineTo({b.x, a.y});
  p.LineTo(b);
  p.LineTo({a.x, b.y});
  p.Close();
  return p;
}

// Word balloon bodies within x 0.1 to 4.9 and y 0.1 to 3.1, the tail reaching y 3.9.
enum class Body { Oval, Rounded, Square, Cloud, Burst };

// Builds the outline as path 2 and the text area as path 1. The tail's base is pulled towards the
// centre, to 40 percent of the tip's offset: a tip at x 1.0 gives a base at 1.9, and 4.0 gives
// 3.1.
WarpResource Balloon(int id, Body body, double tailX) {
  const Point centre{2.5, 1.6};
  // Bezier arcs bulge past their ellipse between the axes, so the oval is drawn
  // smaller to keep its control points inside the box.
  const double rx = body == Body::Oval ? 2.2 : 2.4, ry = body == Body::Oval ? 1.3 : 1.5;
  PathBuilder outline(2);
  // Angles (y downward, so +pi/2 is the bottom) where the tail leaves the body.
  double baseX = 2.5 + (tailX - 2.5) * 0.4;
  Point tip{tailX, 3.9};
  switch (body) {
    case Body::Oval: {
      // The clamp keeps acos from returning NaN should the base lie beyond the ellipse. The result
      // is between 0 and pi, which is the lower half as y runs downward. The arc then goes almost
      // all the way round, leaving a gap of 0.36 radians that the two sides of the tail close.
      double c = std::acos(std::fmax(-1.0, std::fmin(1.0, (baseX - centre.x) / rx)));
      double a0 = c + 0.18, a1 = c - 0.18 + 2 * kPi;
      outline.Arc(centre, rx, ry, a0, a1, true);
      outline.LineTo(tip);
      outline.Close();
      break;
    }
    case Body::Rounded:
    case Body::Square: {
      double r = body == Body::Rounded ? 0.6 : 0.0;
      double l = 0.1, t = 0.1, rt = 4.9, b = 3.1;
      // Starts at the right side of the 0.6 wide tail base and runs up the right side, along the
      // top and down the left, so the corner arcs use falling angles.
      outline.MoveTo({baseX + 0.3, b});
      if (r > 0) {
        outline.LineTo({rt - r, b});
        outline.Arc({rt - r, b - r}, r, r, kPi / 2, 0, false);
        outline.LineTo({rt, t + r});
        outline.Arc({rt - r, t + r}, r, r, 0, -kPi / 2, false);
        outline.LineTo({l + r, t});
        outline.Arc({l + r, t + r}, r, r, -kPi / 2, -kPi, false);
        outline.LineTo({l, b - r});
        // Starts at pi, the same point as the -pi where the last corner ended, so that the sweep
        // to pi / 2 is a quarter turn.
        outline.Arc({l + r, b - r}, r, r, kPi, kPi / 2, false);
      } else {
        // Plain lines rather than arcs of radius 0, which would mark the path as curved and change
        // the header's first value.
        outline.LineTo({rt, b});
        outline.LineTo({rt, t});
        outline.LineTo({l, t});
        outline.LineTo({l, b});
      }
      outline.LineTo({baseX - 0.3, b});
      outline.LineTo(tip);
      outline.Close();
      break;
    }
    case Body::Cloud: {
      const int bumps = 10;
      for (int i = 0; i < bumps; ++i) {
        double a0 = 2 * kPi * i / bumps, a1 = 2 * kPi * (i + 1) / bumps;
        Point p0{centre.x + (rx - 0.35) * std::cos(a0), centre.y + (ry - 0.35) * std::sin(a0)};
        Point p1{centre.x + (rx - 0.35) * std::cos(a1), centre.y + (ry - 0.35) * std::sin(a1)};
        double am = (a0 + a1) / 2;
        Point bulge{centre.x + (rx + 0.05) * std::cos(am), centre.y + (ry + 0.05) * std::sin(am)};
        if (i == 0) outline.MoveTo(p0);
        // Control points two thirds of the way to bulge make the cubic equal to a quadratic curve
        // with bulge as its single control point, so the curve stays short of that point.
        outline.BezierTo({(p0.x + 2 * bulge.x) / 3, (p0.y + 2 * bulge.y) / 3},
                         {(p1.x + 2 * bulge.x) / 3, (p1.y + 2 * bulge.y) / 3}, p1);
      }
      outline.Close();
      // The thought bubbles lead from the body towards the tail point.
      outline.Arc({(baseX + tip.x) / 2, 3.35}, 0.22, 0.18, 0, 2 * kPi, true);
      outline.Close();
      // A subpath of its own, like the larger bubble; its lowest point is 3.87, still above the
      // 3.9 of the other tails.
      outline.Arc({tip.x, 3.75}, 0.13, 0.12, 0, 2 * kPi, true);
      outline.Close();
      break;
    }
    case Body::Burst: {
      const int spikes = 14;
      double tipAngle = std::atan2(tip.y - centre.y, tip.x - centre.x);
      // Picks the spike nearest the tip's direction, the modulo folding a full turn back to spike
      // 0. For a tip at x 1.0 the angle is about 2.15, which gives 4.79 and so spike 5, replaced
      // by the tip at i = 10 below.
      int tail = int(std::lround((tipAngle < 0 ? tipAngle + 2 * kPi : tipAngle) / (2 * kPi) * spikes)) % spikes;
      for (int i = 0; i < 2 * spikes; ++i) {
        double a = kPi * i / spikes;
        Point p;
        if (i == 2 * tail) p = tip;
        else if (i % 2 == 0) p = {centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
        else p = {centre.x + (rx - 0.6) * std::cos(a), centre.y + (ry - 0.45) * std::sin(a)};
        if (i == 0) outline.MoveTo(p);
        else outline.LineTo(p);
      }
      outline.Close();
      break;
    }
  }
  // The text flows in the rectangle inscribed in the body.
  double fx = body == Body::Burst ? 0.55 : 0.7, fy = body == Body::Burst ? 0.5 : 0.68;
  // For the oval, 0.7 and 0.68 put the corners just inside the ellipse, as 0.49 + 0.4624 is below
  // 1.
  PathBuilder flow = Rectangle(1, {centre.x - rx * fx, centre.y - ry * fy}, {centre.x + rx * fx, centre.y + ry * fy});
  WarpResource resource{std::to_string(id), true, uint16_t(outline.UsesCurves() ? 2 : 1), 1, {}};
  // The flow goes first although it was built last, because paths are stored in increasing number.
  flow.AppendTo(resource.records);
  outline.AppendTo(resource.records);
  return resource;
}

}  // namespace

void PathBuilder::MoveTo(Point p) { records_.push_back({'M', path_, p, {0, 0}, {0, 0}}); }
void PathBuilder::LineTo(Point p) { records_.push_back({'L', path_, p, {0, 0}, {0, 0}}); }
// Holds no start point: the curve begins where the previous record ended, so a move must come
// first.
void PathBuilder::BezierTo(Point c1, Point c2, Point end) {
  curves_ = true;
  records_.push_back({'B', path_, c1, c2, end});
}
void PathBuilder::Close() { records_.push_back({'C', path_, {0, 0}, {0, 0}, {0, 0}}); }

// Leaves the builder unchanged and adds an end record at each call, so call it once per path.
void PathBuilder::AppendTo(std::vector<Record>& records) const {
  records.insert(records.end(), records_.begin(), records_.end());
  records.push_back({'E', path_, {0, 0}, {0, 0}, {0, 0}});
}

void PathBuilder::Arc(Point centre, double rx, double ry, double a0, double a1, bool move) {
  // Splits the sweep into pieces of at most a quarter turn, as one cubic fits a longer arc poorly.
  // The small subtraction keeps rounding from adding a piece to an exact quarter or full turn.
  int segments = int(std::ceil(std::fabs(a1 - a0) / (kPi / 2) - 1e-9));
  if (segments < 1) segments = 1;
  // k is the usual tangent length for a circular arc, about 0.5523 for a quarter turn. It takes
  // the sign of step, so arcs with falling angles need no special case.
  double step = (a1 - a0) / segments, k = 4.0 / 3.0 * std::tan(step / 4);
  auto at = [&](double a) { return Point{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)}; };
  if (move) MoveTo(at(a0));
  for (int i = 0; i < segments; ++i) {
    double s = a0 + step * i, e = s + step;
    Point p0 = at(s), p3 = at(e);
    BezierTo({p0.x - k * rx * std::sin(s), p0.y + k * ry * std::cos(s)},
             {p3.x + k * rx * std::sin(e), p3.y - k * ry * std::cos(e)}, p3);
  }
}

std::vector<WarpResource> HeadlineWarps() {
  // Shape ids 8 to 21 and 30 to 80 are horizontal warps, 81 to 99 vertical ones;
  // 22 to 29 have none. Each id takes the next family and amplitude in turn.
  const double amplitudes[] = {0.3, 0.45, 0.6, 0.75, 0.9};
  std::vector<WarpResource> warps;
  int horizontal = 0, vertical = 0;
  for (int shape = 8; shape <= 99; ++shape) {
    if (shape >= 22 && shape <= 29) continue;
    bool isVertical = shape >= 81;
    // Separate counters give the 65 horizontal shapes each pairing of 13 families and 5 amplitudes
    // exactly once. Shape 30 is n = 14, which gives family 1 and amplitude 0.45. Changing the id
    // ranges or the number of families reshuffles the later shapes.
    int n = isVertical ? vertical++ : horizontal++;
    // Vertical warps use the first four families, which read well on their side.
    int family = isVertical ? n % 4 : n % 13;
    double a = amplitudes[(isVertical ? n / 4 : n / 13) % 5];
    Family f = MakeFamily(family, a);
    warps.push_back(Envelope(std::to_string(14100 + shape), true, isVertical, f.first, f.second, f.straight));
  }
  return warps;
}

std::vector<WarpResource> WordBalloons() {
  // Shapes 34 to 48: five bodies, each with its tail on the left, centre and right.
  const Body bodies[] = {Body::Oval, Body::Rounded, Body::Square, Body::Cloud, Body::Burst};
  const double tails[] = {1.0, 2.5, 4.0};
  std::vector<WarpResource> balloons;
  // For example, i = 7 gives id 15041, the square body with its tail in the centre.
  for (int i = 0; i < 15; ++i) balloons.push_back(Balloon(15034 + i, bodies[i / 3], tails[i % 3]));
  return balloons;
}

WarpResource MoreTextArrow() {
  // A downward arrow filling the square 0 to 5.
  PathBuilder arrow(1);
  const Point points[] = {{1.5, 0}, {3.5, 0}, {3.5, 2.5}, {5, 2.5}, {2.5, 5}, {0, 2.5}, {1.5, 2.5}};
  arrow.MoveTo(points[0]);
  for (size_t i = 1; i < std::size(points); ++i) arrow.LineTo(points[i]);
  arrow.Close();
  WarpResource resource{"15299", true, 1, 1, {}};
  arrow.AppendTo(resource.records);
  return resource;
}

// These carry no header, so the two header values Envelope sets are never written. The second edge
// mirrors the first: in the concave to convex shape the gap is 0.8 at u = 0.25 and 2 at u = 0.75.
std::vector<WarpResource> NamedShapes() {
  auto s = [](double u) { return std::sin(kPi * u); };
  auto half = [](double u) { return std::sin(2 * kPi * u); };
  const double a = 0.6;
  return {
      Envelope("PATH_SHAPE_CONCAVE", false, false, [=](double u) { return a * s(u); },
               [=](double u) { return 2 - a * s(u); }, false),
      Envelope("PATH_SHAPE_CONCAVETOCONVEX", false, false, [=](double u) { return a / 2 * (1 + half(u)); },
               [=](double u) { return 2 - a / 2 * (1 + half(u)); }, false),
      Envelope("PATH_SHAPE_CONVEX", false, false, [=](double u) { return a * (1 - s(u)); },
               [=](double u) { return 2 - a * (1 - s(u)); }, false),
      Envelope("PATH_SHAPE_CONVEXTOCONCAVE", false, false, [=](double u) { return a / 2 * (1 - half(u)); },
               [=](double u) { return 2 - a / 2 * (1 - half(u)); }, false),
  };
}

// The size is 2 bytes plus 28 per record, and 8 more with a header: the arrow's 9 records make 262
// bytes. The count has 16 bits, so a resource can hold at most 65535 records.
std::vector<uint8_t> Encode(const WarpResource& resource) {
  std::vector<uint8_t> out;
  if (resource.header) {
    Put16(out, resource.first);
    Put16(out, resource.second);
    Put32(out, 0);
  }
  Put16(out, uint32_t(resource.records.size()));
  for (const Record& r : resource.records) {
    out.push_back(uint8_t(r.op));
    out.push_back(r.path);
    Put16(out, 0);
    // All three points are written for every operator, which keeps the records at a fixed length.
    for (Point p : {r.p1, r.p2, r.p3}) {
      PutFixed(out, p.x);
      PutFixed(out, p.y);
    }
  }
  return out;
}

const std::vector<ArcSpec>& FollowPathArcs() {
  static const std::vector<ArcSpec> arcs = {{14103, 2, 0.0},  {14104, 3, 0.5},  {14105, 3, 1.0},  {14106, 3, 1.7},
                                            {14107, 5, 0.85}, {14123, 5, 0.2},  {14124, 5, 0.4},  {14125, 5, 0.6},
                                            {14126, 5, 0.8},  {14127, 5, 1.0},  {14128, 5, 1.2},  {14129, 5, 1.45},
                                            {14130, 5, 1.7}};
  return arcs;
}

// Needs a count of at least 2, since it divides by count - 1, and i from 0 to count - 1. With 5
// points and height 1.0, point 1 is (1.25, 0.707).
Point ArcPoint(const ArcSpec& arc, int i) {
  const double x = 5.0 * i / (arc.count - 1);
  return {x, arc.height * std::sin(kPi * x / 5.0)};
}

}  // namespace shapegen
