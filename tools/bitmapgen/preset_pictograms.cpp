// Pictograms whose subject carries the values they show: the drop-shadow and glow
// presets, and the word balloons drawn from the shape paths the resources hold.
//
//   shadow<angle>d<distance>s<softness>o<opacity>   a letter over its shadow
//   glow<thickness>                                 a letter in a yellow glow
//   balloon<shape>                                  the word balloon's outline
#include "pictogram_box.h"
#include "../shapegen/warp_shapes.h"

#include <cmath>
#include <regex>
#include <vector>

namespace bitmapgen {

namespace {

constexpr double kPi = 3.14159265358979;

using Polygon = std::vector<std::pair<double, double>>;

bool InPolygon(double u, double v, const Polygon& points) {
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    auto [xi, yi] = points[i];
    auto [xj, yj] = points[j];
    if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// A block letter "A" in hundredths, shifted by (dx, dy).
bool InLetter(double u, double v, double dx, double dy) {
  u -= dx, v -= dy;
  if (v < 18 || v > 82) return false;
  double half = (v - 18) * 0.42;  // half the letter's width at this height
  double left = 50 - half, right = 50 + half;
  bool stroke = (u >= left - 3 && u <= left + 10) || (u >= right - 10 && u <= right + 3);
  bool bar = v >= 58 && v <= 66 && u >= left && u <= right;
  return stroke || bar;
}

// An ordered dither of the level 0 to 1: true where the pixel is set.
bool Dither(const Box& b, double u, double v, double level) {
  static const int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  int i = int(u * b.size / 100) & 3, j = int(v * b.size / 100) & 3;
  return (kOrder[j][i] + 0.5) / 16 < level;
}

Drawing Shadow(int angle, int distance, int softness, int opacity) {
  const double reach = 4 + distance * 0.14;
  const double dx = reach * std::cos(angle * kPi / 180), dy = -reach * std::sin(angle * kPi / 180);
  const double blur = softness * 0.1;
  return [=](const Box& b) {
    b.FillWhere(
        [&](double u, double v) {
          if (blur <= 0) return InLetter(u, v, dx, dy) && Dither(b, u, v, opacity / 100.0 + 0.2);
          int hits = 0, samples = 0;
          for (double j = -blur; j <= blur; j += blur / 2)
            for (double i = -blur; i <= blur; i += blur / 2, ++samples) hits += InLetter(u + i, v + j, dx, dy);
          return Dither(b, u, v, opacity / 100.0 * hits / samples);
        },
        kDarkGray);
    b.FillWhere([](double u, double v) { return InLetter(u, v, 0, 0); }, kDarkRed);
  };
}

Drawing Glow(int thickness) {
  const double width = 2 + thickness * 0.12;
  return [=](const Box& b) {
    b.FillWhere(
        [&](double u, double v) {
          for (double a = 0; a < 2 * kPi; a += kPi / 8)
            if (InLetter(u + width * std::cos(a), v + width * std::sin(a), 0, 0)) return true;
          return false;
        },
        kYellow);
    b.FillWhere([](double u, double v) { return InLetter(u, v, 0, 0); }, kDarkRed);
  };
}

// The polygons of one path of the shape (one for each move), its Beziers flattened, in
// hundredths (the paths lie in the box 0 to 5).
std::vector<Polygon> Flatten(const shapegen::WarpResource& shape, int path) {
  std::vector<Polygon> polygons;
  auto put = [&](shapegen::Point p) { polygons.back().emplace_back(p.x * 20, p.y * 20); };
  shapegen::Point at{0, 0};
  for (const shapegen::Record& r : shape.records) {
    if (r.path != path) continue;
    if (r.op == 'M') polygons.emplace_back();
    if (polygons.empty()) continue;
    if (r.op == 'M' || r.op == 'L') {
      put(r.p1);
      at = r.p1;
    } else if (r.op == 'B') {
      for (int i = 1; i <= 8; ++i) {
        double t = i / 8.0, s = 1 - t;
        put({s * s * s * at.x + 3 * s * s * t * r.p1.x + 3 * s * t * t * r.p2.x + t * t * t * r.p3.x,
             s * s * s * at.y + 3 * s * s * t * r.p1.y + 3 * s * t * t * r.p2.y + t * t * t * r.p3.y});
      }
      at = r.p3;
    }
  }
  return polygons;
}

// Fits the polygons together into the square 6 to 94, keeping their proportions.
std::vector<Polygon> Fit(std::vector<Polygon> polygons) {
  double l = 1e9, t = 1e9, r = -1e9, bottom = -1e9;
  for (const Polygon& points : polygons)
    for (auto [x, y] : points) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), bottom = std::max(bottom, y);
  if (l > r) return polygons;
  double scale = 88 / std::max({r - l, bottom - t, 1e-6});
  double ox = 50 - (r + l) / 2 * scale, oy = 50 - (bottom + t) / 2 * scale;
  for (Polygon& points : polygons)
    for (auto& [x, y] : points) x = x * scale + ox, y = y * scale + oy;
  return polygons;
}

bool InAny(double u, double v, const std::vector<Polygon>& polygons) {
  for (const Polygon& points : polygons)
    if (!points.empty() && InPolygon(u, v, points)) return true;
  return false;
}

void Outline(const Box& b, const std::vector<Polygon>& polygons, uint8_t colour) {
  for (const Polygon& points : polygons)
    for (size_t i = 0; i < points.size(); ++i) {
      auto [x0, y0] = points[i];
      auto [x1, y1] = points[(i + 1) % points.size()];
      b.Line(int(x0), int(y0), int(x1), int(y1), colour);
    }
}

const shapegen::WarpResource* FindShape(const std::vector<shapegen::WarpResource>& shapes, int id) {
  for (const auto& shape : shapes)
    if (shape.name == std::to_string(id)) return &shape;
  return nullptr;
}

std::optional<Drawing> Balloon(int shape) {
  static const std::vector<shapegen::WarpResource> balloons = shapegen::WordBalloons();
  const shapegen::WarpResource* found = FindShape(balloons, 15000 + shape);
  if (!found) return std::nullopt;
  std::vector<Polygon> outline = Fit(Flatten(*found, 2));
  return [outline](const Box& b) {
    b.FillWhere([&](double u, double v) { return InAny(u, v, outline); }, kWhite);
    Outline(b, outline, kBlack);
    b.TextLines(34, 34, 66, 50, 3);
  };
}

}  // namespace

std::optional<Drawing> PresetDrawing(const std::string& subject) {
  static const std::regex shadow(R"(shadow([0-9]+)d([0-9]+)s([0-9]+)o([0-9]+))"), glow(R"(glow([0-9]+))"),
      balloon(R"(balloon([0-9]+))");
  std::smatch m;
  auto number = [&](int i) { return std::stoi(m.str(i)); };
  if (std::regex_match(subject, m, shadow)) return Shadow(number(1), number(2), number(3), number(4));
  if (std::regex_match(subject, m, glow)) return Glow(number(1));
  if (std::regex_match(subject, m, balloon)) return Balloon(number(1));
  return std::nullopt;
}

}  // namespace bitmapgen
