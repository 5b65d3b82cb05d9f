// An image that can draw itself into a rectangle of a drawing surface: a bitmap
// (RBitmapImage) or a vector picture (RVectorImage).
#pragma once

#include "RPoint.h"
#include "RRect.h"

class RDrawingSurface;

class RImage {
 public:
  virtual ~RImage() = default;
  // Draws the whole image stretched into `destination` (device units of the surface).
  virtual void Render(RDrawingSurface& surface, const RRect<int32_t>& destination) = 0;
  // The natural size in local units (1440 to the inch).
  virtual RRealSize GetSizeInLogicalUnits() const = 0;
};
