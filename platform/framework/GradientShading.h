// A gradient fill colour as a shading that a printer page keeps as the document's own:
// its kind, its frame in device units and its ramp's stops in the colours drawn.
#pragma once

#include <functional>

#include "R2dTransform.h"
#include "RColor.h"
#include "win/gdi/shading.h"

namespace framework::rendering {

// False for a colour that is not a gradient, or a frame that is singular or not finite.
// `colorTransform` maps the colour's space to device units; `drawn` gives the colour
// as the surface draws it (tint, colouring book).
bool GradientShading(const RColor& fill, const R2dTransform& colorTransform,
                     const std::function<RSolidColor(const RSolidColor&)>& drawn, win::Shading& shading);

}  // namespace framework::rendering
