// The crop shapes, filled: each drawing is the shape's inside test in hundredths.
#include "pictogram_box.h"

#include <cmath>
#include <vector>

namespace bitmapgen {

namespace {

constexpr double kPi = 3.14159265358979;

bool InCircle(double u, double v, double cx, double cy, double r) {
  return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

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

std::vector<std::pair<double, double>> Star() {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 ? 18 : 45, a = -kPi / 2 + i * kPi / 5;
    points.emplace_back(50 + r * std::cos(a), 52 + r * std::sin(a));
  }
  return points;
}

Drawing Filled(std::function<bool(double, double)> inside) {
  return [inside](const Box& b) { b.FillWhere(inside, kDarkRed); };
}

}  // namespace

const std::map<std::string, Drawing>& ShapeDrawings() {
  static const std::map<std::string, Drawing> drawings = {
      {"circle", Filled([](double u, double v) { return InCircle(u, v, 50, 50, 42); })},
      {"square", Filled([](double u, double v) { return u > 10 && u < 90 && v > 10 && v < 90; })},
      {"heart", Filled([](double u, double v) {
         return InCircle(u, v, 31, 36, 22) || InCircle(u, v, 69, 36, 22) ||
                InPolygon(u, v, {{11, 44}, {89, 44}, {50, 90}});
       })},
      {"arch", Filled([](double u, double v) {
         return (InCircle(u, v, 50, 50, 40) && v <= 50) || (u > 10 && u < 90 && v > 50 && v < 90);
       })},
      {"notched", Filled([](double u, double v) {
         bool square = u > 10 && u < 90 && v > 10 && v < 90;
         return square && !InCircle(u, v, 10, 10, 16) && !InCircle(u, v, 90, 10, 16) &&
                !InCircle(u, v, 10, 90, 16) && !InCircle(u, v, 90, 90, 16);
       })},
      {"rounded", Filled([](double u, double v) {
         double cu = std::clamp(u, 28.0, 72.0), cv = std::clamp(v, 28.0, 72.0);
         return InCircle(u, v, cu, cv, 18);
       })},
      {"tilted", Filled([](double u, double v) { return std::abs(u - 50) + std::abs(v - 50) < 44; })},
      {"star", Filled([](double u, double v) { return InPolygon(u, v, Star()); })},
      {"triangle", Filled([](double u, double v) { return InPolygon(u, v, {{50, 8}, {92, 88}, {8, 88}}); })},
  };
  return drawings;
}

}  // namespace bitmapgen
