// The crop shapes, filled: each drawing fills the outline the shape's resource holds.
#include "pictogram_box.h"

#include "../shapegen/crop_shapes.h"

#include <vector>

namespace bitmapgen {

namespace {

// Inside the polygon (even-odd rule).
bool InPolygon(double u, double v, const std::vector<std::pair<double, double>>& points) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    auto [xi, yi] = points[i];
    auto [xj, yj] = points[j];
    if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

Drawing Filled(std::function<bool(double, double)> inside) {
  return [inside](const Box& b) { b.FillWhere(inside, kDarkRed); };
}

}  // namespace

const std::map<std::string, Drawing>& ShapeDrawings() {
  static const std::map<std::string, Drawing> drawings = [] {
    std::map<std::string, Drawing> made;
    for (const shapegen::CropShape& shape : shapegen::CropShapes()) {
      // The outline in hundredths, with a margin of 8 on each side.
      std::vector<std::pair<double, double>> outline;
      for (const shapegen::CropPoint& p : shapegen::FlattenCropShape(shape, 16))
        outline.emplace_back(8 + 84 * p.x, 8 + 84 * p.y);
      made[shape.name] = Filled([outline](double u, double v) { return InPolygon(u, v, outline); });
    }
    return made;
  }();
  return drawings;
}

}  // namespace bitmapgen
