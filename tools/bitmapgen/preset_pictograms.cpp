// Pictograms whose subject carries the values they show: the drop-shadow and glow
// presets, and the word balloons drawn from the shape paths the resources hold.
//
//   shadow<angle>d<distance>s<softness>o<opacity>   a letter over its shadow
//   glow<thickness>                                 a letter in a yellow glow
// (both drawn by the program's own effects: SoftEffects.h)
//   balloon<shape>                                  the word balloon's outline
#include "pictogram_box.h"
#include "../shapegen/warp_shapes.h"
#include "SoftEffects.h"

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

// The letter at half its size in the middle of the box, as the coverage mask the
// program's effects draw from: 255 inside, 0 outside.
RBitmapImage LetterMask(int size) {
  RBitmapImage mask;
  mask.Initialize(size, size, 8);
  for (int j = 0; j < size; ++j) {
    uint8_t* row = mask.GetRawData() + size_t(size - 1 - j) * size_t(mask.GetRowBytes());
    for (int i = 0; i < size; ++i) {
      const double u = 50 + ((i + 0.5) * 100.0 / size - 50) * 2, v = 50 + ((j + 0.5) * 100.0 / size - 50) * 2;
      row[i] = InLetter(u, v, 0, 0) ? 255 : 0;
    }
  }
  return mask;
}

// The picture in the 16 colours, ordered-dithered, then the letter over it.
void PutDithered(const Box& b, const RBitmapImage& picture, const RBitmapImage& mask) {
  static const int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int j = 0; j < b.size; ++j)
    for (int i = 0; i < b.size; ++i) {
      if (mask.GetPixelColor(i, j).GetGreen() >= 128) {
        b.image.Set(b.x + i, b.y + j, kDarkRed);
        continue;
      }
      const RSolidColor colour = picture.GetPixelColor(i, j);
      if (colour == RSolidColor(255, 255, 255)) {
        b.image.Set(b.x + i, b.y + j, kWhite);
        continue;
      }
      const double offset = ((kOrder[j & 3][i & 3] + 0.5) / 16 - 0.5) * 96;
      const double wanted[3] = {colour.GetRed() + offset, colour.GetGreen() + offset, colour.GetBlue() + offset};
      uint8_t best = kWhite;
      double nearest = 1e18;
      for (uint8_t index = 0; index < 16; ++index) {
        double distance = 0;
        for (int c = 0; c < 3; ++c) distance += (wanted[c] - kPalette[index][c]) * (wanted[c] - kPalette[index][c]);
        if (distance < nearest) nearest = distance, best = index;
      }
      b.image.Set(b.x + i, b.y + j, best);
    }
}

// A white picture of the box's size.
RBitmapImage WhitePicture(int size) {
  RBitmapImage picture;
  picture.Initialize(size, size, 24);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) picture.SetPixelColor(i, j, RSolidColor(255, 255, 255));
  return picture;
}

// The program draws an effect as far as the object's smaller side: the letter's here.
int32_t ReachOf(int size) { return std::max(1, size * 32 / 100); }

Drawing Shadow(int angle, int distance, int softness, int opacity) {
  return [=](const Box& b) {
    const RBitmapImage mask = LetterMask(b.size);
    RBitmapImage picture = WhitePicture(b.size);
    RSoftShadowSettings settings;
    settings.fOn = true;
    settings.fDistance = distance / 100.0f;
    settings.fAngle = static_cast<float>(angle * kPi / 180);
    settings.fOpacity = opacity / 100.0f;
    settings.fColor = RSolidColor(0, 0, 0);
    settings.fSoftness = softness / 100.0f;
    framework::effects::RenderSoftShadow(picture, mask, RIntPoint(0, 0), settings, ReachOf(b.size));
    PutDithered(b, picture, mask);
  };
}

Drawing Glow(int thickness) {
  return [=](const Box& b) {
    const RBitmapImage mask = LetterMask(b.size);
    RBitmapImage picture = WhitePicture(b.size);
    RSoftGlowSettings settings;
    settings.fOn = true;
    settings.fOpacity = 0.9f;
    settings.fColor = RSolidColor(255, 255, 0);
    settings.fThickness = thickness / 100.0f;
    framework::effects::RenderSoftGlow(picture, mask, RIntPoint(0, 0), settings, ReachOf(b.size));
    PutDithered(b, picture, mask);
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
