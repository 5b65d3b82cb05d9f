// One line of text placed in a rectangle (local units) and drawn through a transform.
#pragma once

#include <cstdint>

#include "R2dTransform.h"
#include "RMBCString.h"
#include "RRect.h"
#include "RSolidColor.h"

class RDrawingSurface;
class RFont;

// Placement flags: centred across (else from the left), made smaller to fit the
// width, hung from the top (else standing on the bottom), made smaller to fit the
// height, centred up and down (before the top). The calendars use 5 (centred, from
// the top) and 15 (all four); the collection grids' names 17 and 16.
inline constexpr uint16_t kPlaceCenterHorizontally = 0x0001;
inline constexpr uint16_t kPlaceShrinkToWidth = 0x0002;
inline constexpr uint16_t kPlaceFromTop = 0x0004;
inline constexpr uint16_t kPlaceShrinkToHeight = 0x0008;
inline constexpr uint16_t kPlaceCenterVertically = 0x0010;

// Draws `text` (Windows-1252) in `font` and `color` inside `rect` as `flags` say, and
// answers the rectangle (local units) that the drawn text covers, from the top of its
// ascent to the bottom of its descent; an empty rectangle when nothing was drawn.
RRealRect PlaceTextInRect(RDrawingSurface& surface, const RMBCString& text, const RFont& font,
                          const RSolidColor& color, const RRealRect& rect, uint16_t flags,
                          const R2dTransform& transform);
