// Curve geometry shared by the path and the drawing surfaces: Bézier evaluation,
// flattening and arc length.
#pragma once

#include <vector>

#include "RPoint.h"
#include "RRect.h"

namespace framework::geometry {

// The cubic Bézier at parameter t.
RRealPoint BezierPoint(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3,
                       double t);
// Appends points on the curve after p0 (p0 itself is not appended, p3 is), so that no
// chord strays more than `tolerance` from the curve.
void FlattenBezier(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3,
                   double tolerance, std::vector<RRealPoint>& out);
// Length of the curve by adaptive Gauss-Legendre quadrature (relative error below 1e-6).
double BezierLength(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2, const RRealPoint& p3);
// The parameter at which the curve has run `distance` from p0 (clamped to 0 .. 1).
double BezierParameterAtLength(const RRealPoint& p0, const RRealPoint& p1, const RRealPoint& p2,
                               const RRealPoint& p3, double distance);

// The ellipse inside `rect` as 13 Bézier points (start, then four segments of three
// points), starting at the right-hand end of the horizontal axis.
std::vector<RRealPoint> EllipseBeziers(const RRect<float>& rect);

}  // namespace framework::geometry
