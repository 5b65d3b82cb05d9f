// The crop shapes of the image editor ("CROPPATH" 14115 to 14123): one closed outline
// each, as Bézier knots in fractions of the picture's width and height (x to the
// right, y down from the top). A straight knot has its two control points on its
// anchor.
#pragma once

#include <cstdint>
#include <vector>

namespace shapegen {

struct CropPoint {
  double x = 0;
  double y = 0;
};

struct CropKnot {
  CropPoint before;
  CropPoint anchor;
  CropPoint after;
};

struct CropShape {
  uint32_t id = 0;
  const char* name = "";  // the bitmap name's label ("shape_32x32_<name>.bmp")
  int width = 100;        // the resource picture's pixels
  int height = 100;
  std::vector<CropKnot> knots;
};

const std::vector<CropShape>& CropShapes();

// The outline flattened into `steps` points per segment, in fractions.
std::vector<CropPoint> FlattenCropShape(const CropShape& shape, int steps);

}  // namespace shapegen
