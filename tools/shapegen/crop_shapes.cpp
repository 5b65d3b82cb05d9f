#include "crop_shapes.h"

#include <cmath>

namespace shapegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The control distance of a quarter circle of diameter 1, as a fraction of the side.
constexpr double kQuarterControl = 0.2763;

CropKnot Straight(double x, double y) { return CropKnot{{x, y}, {x, y}, {x, y}}; }

CropKnot Smooth(double x, double y, double bx, double by, double ax, double ay) {
  return CropKnot{{bx, by}, {x, y}, {ax, ay}};
}

// Counterclockwise on screen from the right: each anchor's controls run along the
// circle's tangent.
std::vector<CropKnot> Circle() {
  const double c = kQuarterControl;
  return {Smooth(1, 0.5, 1, 0.5 + c, 1, 0.5 - c), Smooth(0.5, 0, 0.5 + c, 0, 0.5 - c, 0),
          Smooth(0, 0.5, 0, 0.5 - c, 0, 0.5 + c), Smooth(0.5, 1, 0.5 - c, 1, 0.5 + c, 1)};
}

std::vector<CropKnot> Heart() {
  return {Smooth(0.5, 1, 0.62, 0.86, 0.38, 0.86), Smooth(0, 0.32, 0, 0.56, 0, 0.13),
          Smooth(0.25, 0, 0.1, 0, 0.4, 0),        Smooth(0.5, 0.18, 0.5, 0.06, 0.5, 0.06),
          Smooth(0.75, 0, 0.6, 0, 0.9, 0),        Smooth(1, 0.32, 1, 0.13, 1, 0.56)};
}

// Half a circle over a rectangle: the bottom corners straight, the curve from the
// right shoulder over the top to the left one.
std::vector<CropKnot> Arch() {
  const double c = kQuarterControl;
  return {Straight(1, 1), Smooth(1, 0.5, 1, 0.5, 1, 0.5 - c), Smooth(0.5, 0, 0.5 + c, 0, 0.5 - c, 0),
          Smooth(0, 0.5, 0, 0.5 - c, 0, 0.5), Straight(0, 1)};
}

// A square with a square notch cut out of each corner.
std::vector<CropKnot> Notched() {
  const double n = 0.16;
  return {Straight(n, 0),     Straight(1 - n, 0), Straight(1 - n, n), Straight(1, n),
          Straight(1, 1 - n), Straight(1 - n, 1 - n), Straight(1 - n, 1), Straight(n, 1),
          Straight(n, 1 - n), Straight(0, 1 - n), Straight(0, n),     Straight(n, n)};
}

// A square standing on a corner; each side has a knot at its middle.
std::vector<CropKnot> Tilted() {
  return {Straight(0.5, 0), Straight(0.25, 0.25), Straight(0, 0.5), Straight(0.25, 0.75),
          Straight(0.5, 1), Straight(0.75, 0.75), Straight(1, 0.5), Straight(0.75, 0.25)};
}

// A square whose corners are quarter circles, each drawn as two eighths.
std::vector<CropKnot> Rounded() {
  const double r = 0.2;
  const double k = 4.0 / 3.0 * std::tan(kPi / 16) * r;  // control distance of an eighth
  std::vector<CropKnot> knots;
  // Corner centres clockwise on screen from the top left, with the angle where each
  // corner's arc begins (y up for the angles, as the arcs run counterclockwise).
  const CropPoint centres[4] = {{r, r}, {r, 1 - r}, {1 - r, 1 - r}, {1 - r, r}};
  const double starts[4] = {kPi / 2, kPi, 3 * kPi / 2, 0};
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step < 3; ++step) {
      const double a = starts[corner] + step * kPi / 4;
      const double x = centres[corner].x + r * std::cos(a), y = centres[corner].y - r * std::sin(a);
      // The tangent running counterclockwise (y up), turned into y down.
      const double tx = -std::sin(a), ty = -std::cos(a);
      const double bk = step == 0 ? 0 : k, ak = step == 2 ? 0 : k;
      knots.push_back(Smooth(x, y, x - tx * bk, y - ty * bk, x + tx * ak, y + ty * ak));
    }
  }
  return knots;
}

// Five points; the picture is as much wider than high as the star.
std::vector<CropKnot> Star() {
  std::vector<CropKnot> knots;
  const double outer = 1.0, inner = 0.4;
  const double width = 2 * std::sin(2 * kPi / 5), height = 1 + std::cos(kPi / 5);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer, a = -kPi / 2 - i * kPi / 5;
    knots.push_back(Straight(0.5 + r * std::cos(a) / width, (1 + r * std::sin(a)) / height));
  }
  return knots;
}

CropPoint Bezier(const CropPoint& p0, const CropPoint& p1, const CropPoint& p2, const CropPoint& p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

}  // namespace

const std::vector<CropShape>& CropShapes() {
  static const std::vector<CropShape> shapes = {
      {14115, "circle", 100, 100, Circle()},
      {14116, "square", 100, 100, {Straight(1, 1), Straight(1, 0), Straight(0, 0), Straight(0, 1)}},
      {14117, "heart", 100, 100, Heart()},
      {14118, "arch", 100, 100, Arch()},
      {14119, "notched", 100, 100, Notched()},
      {14120, "tilted", 100, 100, Tilted()},
      {14121, "rounded", 100, 100, Rounded()},
      {14122, "star", 100, 94, Star()},
      {14123, "triangle", 100, 100, {Straight(1, 1), Straight(0.5, 0), Straight(0, 1)}},
  };
  return shapes;
}

std::vector<CropPoint> FlattenCropShape(const CropShape& shape, int steps) {
  std::vector<CropPoint> points;
  const size_t n = shape.knots.size();
  for (size_t i = 0; i < n; ++i) {
    const CropKnot& from = shape.knots[i];
    const CropKnot& to = shape.knots[(i + 1) % n];
    for (int s = 0; s < steps; ++s) points.push_back(Bezier(from.anchor, from.after, to.before, to.anchor, double(s) / steps));
  }
  return points;
}

}  // namespace shapegen
