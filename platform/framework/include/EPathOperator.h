// The operators of a path's operator list. Line, Bézier and spline operators are
// followed in the list by the number of segments they draw; each line segment takes one
// point, each Bézier segment three (two control points, then the end), each spline two.
#pragma once

#include <cstdint>

enum EPathOperator : int32_t {
  kMoveTo = 0,
  kClose = 1,
  kLine = 2,
  kBezier = 3,
  kEnd = 4,
  kSpline = 5
};
