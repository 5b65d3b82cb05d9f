// Scaling a view's rectangle along its own (rotated) axes about a point of the
// parent's units: the size is multiplied and the rectangle moves so that the point
// keeps its place.
#pragma once

#include "RVectorRect.h"

class RComponentView;

namespace own_axes {

RRealVectorRect Scaled(const RRealVectorRect& rect, const RRealPoint& point, const RRealSize& factors);
// The factors that keep the view's size between its minimum and maximum.
RRealSize LimitedFactors(const RComponentView& view, const RRealSize& factors);

}  // namespace own_axes
