// The side faces of an extrusion: every outline segment joined to its back copy,
// with Bézier segments split where their tangent runs along the extrusion, all as
// one path drawn with the winding rule.
#include <algorithm>
#include <cmath>

#include "HeadlineMath.h"
#include "RHeadlineGraphic.h"
#include "SolveQuadratic.h"

namespace {

struct Cubic {
  RRealPoint p[4];
  RRealPoint At(double t) const {
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return RRealPoint(float(b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x),
                      float(b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y));
  }
  // De Casteljau at t: the piece before into `before`, the piece after stays.
  Cubic Split(double t) {
    auto mix = [t](const RRealPoint& a, const RRealPoint& b) {
      return RRealPoint(float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t));
    };
    const RRealPoint a = mix(p[0], p[1]), b = mix(p[1], p[2]), c = mix(p[2], p[3]);
    const RRealPoint d = mix(a, b), e = mix(b, c), f = mix(d, e);
    Cubic before{{p[0], a, d, f}};
    *this = Cubic{{f, e, c, p[3]}};
    return before;
  }
};

// Roots in (0.001, 0.999) of the derivative of the coordinate q(t) = the control
// points' coordinate across the direction (dx, dy): there the tangent runs along it.
void TangentRoots(const Cubic& cubic, double dx, double dy, std::vector<double>& roots) {
  double q[4];
  for (int i = 0; i < 4; ++i) q[i] = double(cubic.p[i].x) * dy - double(cubic.p[i].y) * dx;
  const double a = 3 * (3 * (q[1] - q[2]) + q[3] - q[0]), b = 6 * (q[0] + q[2] - 2 * q[1]), c = 3 * (q[1] - q[0]);
  double found[2];
  const int n = SolveQuadratic(a, b, c, found);
  for (int i = 0; i < n; ++i)
    if (found[i] >= 0.001 && found[i] <= 0.999) roots.push_back(found[i]);
}

void SortAndMerge(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  std::vector<double> merged;
  for (double v : values)
    if (merged.empty() || v - merged.back() > 0.01) merged.push_back(v);
  values = merged;
}

RRealRect CurveBounds(const Cubic& cubic) {
  RRealRect box;
  bool empty = true;
  auto add = [&](const RRealPoint& p) { headline::Widen(box, empty, RRealRect(p.x, p.y, p.x, p.y)); };
  add(cubic.p[0]);
  add(cubic.p[3]);
  for (int axis = 0; axis < 2; ++axis) {
    double q[4];
    for (int i = 0; i < 4; ++i) q[i] = axis == 0 ? cubic.p[i].x : cubic.p[i].y;
    const double a = 3 * (3 * (q[1] - q[2]) + q[3] - q[0]), b = 6 * (q[0] + q[2] - 2 * q[1]), c = 3 * (q[1] - q[0]);
    double roots[2];
    const int n = SolveQuadratic(a, b, c, roots);
    for (int i = 0; i < n; ++i)
      if (roots[i] > 0 && roots[i] < 1) add(cubic.At(roots[i]));
  }
  return box;
}

// The faces as the figures of one path, each turning the same way, so that a winding
// fill draws their union: where faces overlap nothing cancels.
class FaceBuilder {
 public:
  FaceBuilder(const R2dTransform& front, const R2dTransform& back) : fFront(front), fBack(back) {}

  void Line(const RRealPoint& p, const RRealPoint& q) {
    if (p == q) return;
    const RRealPoint pf = p * fFront, qf = q * fFront, qb = q * fBack, pb = p * fBack;
    if (Area({pf, qf, qb, pb}) >= 0)
      Add({kMoveTo, kLine, EPathOperator(3), kClose}, {pf, qf, qb, pb});
    else
      Add({kMoveTo, kLine, EPathOperator(3), kClose}, {pf, pb, qb, qf});
  }

  void Curve(Cubic cubic) {
    const RRealRect box = CurveBounds(cubic);
    const RRealPoint c((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const RRealPoint cb = c * fBack, cf = c * fFront;
    std::vector<double> roots;
    TangentRoots(cubic, double(cb.x) - cf.x, double(cb.y) - cf.y, roots);
    if (!roots.empty()) {
      // A back face that is not a plain shift looks along other directions at other
      // places of the curve: the direction from each of those places.
      std::vector<double> more = roots;
      for (double t : roots) {
        const RRealPoint at = cubic.At(t) * fFront;
        TangentRoots(cubic, double(cb.x) - at.x, double(cb.y) - at.y, more);
      }
      roots = more;
      SortAndMerge(roots);
    }
    double previous = 0;
    for (double t : roots) {
      Piece(cubic.Split((t - previous) / (1 - previous)));
      previous = t;
    }
    Piece(cubic);
  }

  // The faces as one path in the graphic.
  void MergeInto(RSingleGraphic& side) {
    if (fOperators.empty()) return;
    fOperators.push_back(kEnd);
    RPath faces;
    if (faces.Define(fOperators, fPoints)) faces.MergeWith(R2dTransform(), side);
  }

 private:
  static double Area(const std::vector<RRealPoint>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const RRealPoint& a = polygon[i];
      const RRealPoint& b = polygon[(i + 1) % polygon.size()];
      twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice / 2;
  }

  void Piece(const Cubic& piece) {
    RRealPoint f[4], b[4];
    for (int i = 0; i < 4; ++i) {
      f[i] = piece.p[i] * fFront;
      b[i] = piece.p[i] * fBack;
    }
    if (Area({f[0], f[1], f[2], f[3], b[3], b[2], b[1], b[0]}) >= 0)
      Add({kMoveTo, kBezier, EPathOperator(1), kLine, EPathOperator(1), kBezier, EPathOperator(1), kClose},
          {f[0], f[1], f[2], f[3], b[3], b[2], b[1], b[0]});
    else
      Add({kMoveTo, kLine, EPathOperator(1), kBezier, EPathOperator(1), kLine, EPathOperator(1), kBezier,
           EPathOperator(1), kClose},
          {f[0], b[0], b[1], b[2], b[3], f[3], f[2], f[1], f[0]});
  }

  void Add(std::initializer_list<EPathOperator> ops, std::initializer_list<RRealPoint> points) {
    fOperators.insert(fOperators.end(), ops);
    fPoints.insert(fPoints.end(), points);
  }

  R2dTransform fFront, fBack;
  std::vector<EPathOperator> fOperators;
  std::vector<RRealPoint> fPoints;
};

}  // namespace

void RHeadlineGraphic::BuildSideGraphic() {
  m_pSideGraphic.reset();
  if (m_Effect < kSolidExtrusion || m_EffectTransforms.size() < 2) return;
  auto side = std::make_unique<RSingleGraphic>(true);
  side->EnableRenderCache(false);
  FaceBuilder faces(m_EffectTransforms[0], m_EffectTransforms[1] * m_EffectTransforms[0]);
  // Walk the merged glyph outlines: one path operation per glyph.
  size_t op = 0, point = 0, count = 0;
  for (const int32_t operation : fOperations) {
    if (operation != kPathOperation) continue;
    if (count >= fCounts.size()) break;
    const size_t end = point + size_t(fCounts[count++]);
    RRealPoint start, current;
    while (op < fPathOperators.size() && fPathOperators[op] != kEnd) {
      const EPathOperator code = fPathOperators[op++];
      if (code == kMoveTo && point < end) {
        start = current = fPoints[point++];
      } else if (code == kClose) {
        faces.Line(current, start);
        current = start;
      } else if ((code == kLine || code == kBezier || code == kSpline) && op < fPathOperators.size()) {
        const int n = int(fPathOperators[op++]);
        const size_t each = code == kLine ? 1 : (code == kBezier ? 3 : 2);
        for (int i = 0; i < n && point + each <= end; ++i) {
          if (code == kLine) {
            faces.Line(current, fPoints[point]);
            current = fPoints[point];
          } else if (code == kBezier) {
            faces.Curve(Cubic{{current, fPoints[point], fPoints[point + 1], fPoints[point + 2]}});
            current = fPoints[point + 2];
          } else {
            // A spline segment: the quadratic through its point, as a cubic.
            const RRealPoint a = fPoints[point], b = fPoints[point + 1];
            const RRealPoint control(2 * a.x - (current.x + b.x) / 2, 2 * a.y - (current.y + b.y) / 2);
            const RRealPoint c1(current.x + (control.x - current.x) * 2 / 3, current.y + (control.y - current.y) * 2 / 3);
            const RRealPoint c2(b.x + (control.x - b.x) * 2 / 3, b.y + (control.y - b.y) * 2 / 3);
            faces.Curve(Cubic{{current, c1, c2, b}});
            current = b;
          }
          point += each;
        }
      }
    }
    ++op;
    point = end;
  }
  faces.MergeInto(*side);
  side->fOperations.push_back(kEndGraphic);
  side->RefreshWorkingPoints();
  side->SetGraphicSize(GetGraphicSize());
  m_pSideGraphic = std::move(side);
}
