/*
 * Turns a subject of a few words into a photo frame and a map of its opening. The words choose a
 * style, a colour, an oval or rectangular opening and a band thickness; then each pixel is either
 * in the opening or gets a place in the band, from which the style's band function works out its
 * colour. Motifs come last, on a copy of the picture, and just the band's pixels are taken back
 * from it. A subject can be recognised and still not be drawn, as the picture's size is checked
 * when drawing.
 */
#include "frame_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>

namespace bitmapgen {

namespace {

constexpr double kPi = 3.141592653589793;

// A pixel of the band: how deep it lies (0 at the picture's edge, 1 at the opening),
// how far along the band it is (pixels, running round), and the band's thickness.
struct BandPoint {
  int x, y;
  double depth;
  double along;
  int thickness;
};

struct Geometry {
  int width, height, thickness;
  bool oval;

  // Whether (x, y) is in the opening; else `point` gets its place in the band.
  bool Locate(int x, int y, BandPoint& point) const {
    point.x = x, point.y = y, point.thickness = thickness;
    if (oval) {
      const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
      // The radii must stay above 0, as they divide below; DrawFramePicture's thickness is at most
      // a quarter of the shorter side, which sees to that.
      const double rx = width / 2.0 - thickness, ry = height / 2.0 - thickness;
      const double du = (x - cx) / rx, dv = (y - cy) / ry;
      const double r = std::sqrt(du * du + dv * dv);
      if (r < 1.0) return true;
      // Between the oval (1) and the picture's edge (0).
      const double toOval = (r - 1.0) * std::min(rx, ry);
      const double toEdge = std::min({x, width - 1 - x, y, height - 1 - y}) + 0.5;
      // The half pixel in toEdge keeps the sum above 0. In a picture of 100 by 100 with thickness
      // 14, pixel (0, 50) has r = 1.375, toOval = 13.5 and toEdge = 0.5, so its depth is about
      // 0.036.
      point.depth = toEdge / (toEdge + toOval);
      // Starts at the left and runs clockwise; the mean radius turns the angle into pixels.
      point.along = (std::atan2(dv, du) + kPi) * (rx + ry) / 2.0;
      return false;
    }
    const int left = x, right = width - 1 - x, top = y, bottom = height - 1 - y;
    const int nearest = std::min({left, right, top, bottom});
    if (nearest >= thickness) return true;
    // Taken at the pixel's middle, so depth never reaches 0 or 1: thickness 14 gives 0.036 for the
    // outermost row and 0.964 for the innermost.
    point.depth = (nearest + 0.5) / thickness;
    // The sides follow each other clockwise from the top left, and a corner pixel goes to the
    // first side that matches. At 100 by 80, (99, 10) lies at 100 + 10 = 110.
    if (nearest == top) point.along = x;
    else if (nearest == right) point.along = width + y;
    else if (nearest == bottom) point.along = width + height + (width - 1 - x);
    else point.along = 2.0 * width + height + (height - 1 - y);
    return false;
  }

  // Points along the middle of the band, `spacing` apart, for the motifs.
  std::vector<std::pair<int, int>> MotifPlaces(double spacing) const {
    std::vector<std::pair<int, int>> places;
    if (oval) {
      const double rx = width / 2.0 - thickness * 0.5, ry = height / 2.0 - thickness * 0.5;
      // Takes pi times (rx + ry) for the oval's length: at 100 by 100 with thickness 14 that is
      // 270 pixels, and a spacing of 18.2 gives 14 motifs.
      const int count = std::max(6, int(kPi * (rx + ry) / spacing));
      for (int i = 0; i < count; ++i) {
        const double a = 2 * kPi * i / count;
        places.emplace_back(int(width / 2.0 + rx * std::cos(a)), int(height / 2.0 + ry * std::sin(a)));
      }
      return places;
    }
    const int half = thickness / 2;
    const int x0 = half, y0 = half, x1 = width - 1 - half, y1 = height - 1 - half;
    const auto side = [&](int ax, int ay, int bx, int by) {
      const double length = std::hypot(bx - ax, by - ay);
      // The count is rounded and the spacing stretched or shrunk to fit the side: 85 pixels at
      // 18.2 give 5 motifs 17 apart. Each side leaves out its end, where the next one starts, so
      // that no corner is filled twice.
      const int count = std::max(1, int(length / spacing + 0.5));
      for (int i = 0; i < count; ++i)
        places.emplace_back(ax + (bx - ax) * i / count, ay + (by - ay) * i / count);
    };
    side(x0, y0, x1, y0), side(x1, y0, x1, y1), side(x1, y1, x0, y1), side(x0, y1, x0, y0);
    return places;
  }
};

// Paints the band pixel by pixel, then its motifs; a moulding is mitred at the corners.
struct Style {
  uint8_t colour;
  // Must be set, as it is called for each band pixel; motifs may be null.
  std::function<uint8_t(const BandPoint&, uint8_t colour)> band;
  std::function<void(Image&, const Geometry&, uint8_t colour)> motifs;
  bool mitred = false;
};

// The outermost and innermost pixel row of a straight band. At thickness 2 the depths are 0.25 and
// 0.75 and both rows count, which leaves no middle.
bool Edge(const BandPoint& p) { return p.depth < 1.0 / p.thickness || p.depth > 1.0 - 1.0 / p.thickness; }

// A thin line across the corner where two sides meet, as mitred sticks show.
bool Mitre(const BandPoint& p, const Geometry& g) {
  if (g.oval) return false;
  const int dx = std::min(p.x, g.width - 1 - p.x), dy = std::min(p.y, g.height - 1 - p.y);
  // Equal distances to the two sides of a corner mean the diagonal; it stays out of the opening
  // because only band pixels are asked about.
  return dx == dy;
}

void Disc(Image& image, int cx, int cy, double radius, uint8_t colour) {
  const int r = int(std::ceil(radius));
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= radius * radius) image.Set(cx + x, cy + y, colour);
}

void Heart(Image& image, int cx, int cy, double size, uint8_t colour) {
  const int r = int(size);
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      // Rows grow downwards, so y is negated for the heart curve tested below, whose lobes reach
      // above v = 1 while its point stops at -1; the 0.25 moves it down to balance that.
      const double u = x / (size * 0.9), v = -(y / (size * 0.9)) + 0.25;
      const double a = u * u + v * v - 1.0;
      if (a * a * a - u * u * v * v * v <= 0) image.Set(cx + x, cy + y, colour);
    }
}

void Flower(Image& image, int cx, int cy, double size, uint8_t colour) {
  for (int i = 0; i < 5; ++i) {
    const double a = 2 * kPi * i / 5;
    Disc(image, cx + int(size * 0.5 * std::cos(a)), cy + int(size * 0.5 * std::sin(a)), size * 0.32, colour);
  }
  Disc(image, cx, cy, size * 0.25, kYellow);
}

void Holly(Image& image, int cx, int cy, double size) {
  for (int sign : {-1, 1})
    for (int y = -int(size); y <= int(size); ++y)
      for (int x = -int(size); x <= int(size); ++x) {
        const double u = (x - sign * size * 0.45) / (size * 0.55), v = y / (size * 0.28);
        if (u * u + v * v <= 1.0) image.Set(cx + x, cy + y, kGreen);
      }
  for (int i = 0; i < 3; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / 3;
    Disc(image, cx + int(size * 0.2 * std::cos(a)), cy + int(size * 0.2 * std::sin(a)), std::max(1.0, size * 0.18),
         kRed);
  }
}

// Stripes of the band by depth, each up to its depth; the base beyond them.
uint8_t Banded(const BandPoint& p, uint8_t base, std::initializer_list<std::pair<double, uint8_t>> stripes) {
  // The edge wins over the stripes, and after it the first stripe that ends deeper than the pixel,
  // so stripes must be listed by rising depth.
  if (Edge(p)) return kBlack;
  for (const auto& [to, stripe] : stripes)
    if (p.depth < to) return stripe;
  return base;
}

const std::map<std::string, Style>& Styles() {
  // Built once and never changed, so the Style pointers Parse hands out stay valid.
  static const std::map<std::string, Style> styles = {
      {"plain", {kDarkRed, [](const BandPoint& p, uint8_t c) { return Edge(p) ? uint8_t(kBlack) : c; }, nullptr}},
      {"classic",
       {kDarkRed,
        [](const BandPoint& p, uint8_t c) {
          return Banded(p, c, {{0.2, c}, {0.3, kDarkYellow}, {0.8, c}, {1.0, kBlack}});
        },
        nullptr, true}},
      {"gold",
       {kDarkYellow,
        [](const BandPoint& p, uint8_t c) { return Banded(p, c, {{0.25, c}, {0.45, kYellow}, {0.6, c}}); },
        [](Image& image, const Geometry& g, uint8_t) {
          const Geometry inner{g.width, g.height, int(g.thickness * 0.45), g.oval};
          for (const auto& [x, y] : inner.MotifPlaces(std::max(3.0, g.thickness * 0.35)))
            Disc(image, x, y, std::max(1.0, g.thickness * 0.09), kYellow);
        },
        true}},
      {"silver",
       {kLightGray,
        [](const BandPoint& p, uint8_t c) {
          return Banded(p, c, {{0.25, c}, {0.4, kWhite}, {0.7, c}, {0.85, kDarkGray}});
        },
        nullptr, true}},
      {"wood",
       {kDarkRed,
        [](const BandPoint& p, uint8_t c) {
          if (Edge(p)) return uint8_t(kBlack);
          // Depth sets the grain lines, which run along the band; the inner sine shifts them so
          // that they waver.
          const double grain = std::sin(p.depth * 23.0 + 1.7 * std::sin(p.along * 0.07));
          return grain > 0.75 ? uint8_t(kDarkYellow) : c;
        },
        nullptr, true}},
      {"rustic",
       {kDarkGray,
        [](const BandPoint& p, uint8_t c) {
          if (Edge(p)) return uint8_t(kBlack);
          const int row = p.depth < 0.5 ? 0 : 1;
          const double length = std::max(4.0, p.thickness * 0.9);
          const double shifted = p.along + row * length / 2;
          if (std::fabs(p.depth - 0.5) < 0.06 || std::fmod(shifted, length) < 1.0) return uint8_t(kLightGray);
          // Outer stones get even numbers, inner ones odd. At thickness 20 a stone is 18 long: the
          // outer one at along 60 is number 3 * 2 = 6, divisible by 3 and so dark yellow.
          const int stone = int(shifted / length) * 2 + row;
          return stone % 3 == 0 ? uint8_t(kDarkYellow) : c;
        },
        nullptr}},
      {"modern",
       {kBlack,
        [](const BandPoint& p, uint8_t c) {
          if (p.depth < 0.3) return c;
          return p.depth > 0.92 ? uint8_t(kBlack) : uint8_t(kWhite);
        },
        nullptr}},
      {"holly",
       {kDarkGreen, [](const BandPoint& p, uint8_t c) { return Edge(p) ? uint8_t(kBlack) : c; },
        [](Image& image, const Geometry& g, uint8_t) {
          for (const auto& [x, y] : g.MotifPlaces(g.thickness * 1.3)) Holly(image, x, y, g.thickness * 0.4);
        }}},
      {"flowers",
       {kMagenta, [](const BandPoint& p, uint8_t) { return Edge(p) ? uint8_t(kBlack) : uint8_t(kDarkGreen); },
        [](Image& image, const Geometry& g, uint8_t c) {
          for (const auto& [x, y] : g.MotifPlaces(g.thickness * 1.1)) Flower(image, x, y, g.thickness * 0.42, c);
        }}},
      {"hearts",
       {kRed, [](const BandPoint& p, uint8_t c) { return Edge(p) ? c : uint8_t(kWhite); },
        [](Image& image, const Geometry& g, uint8_t c) {
          for (const auto& [x, y] : g.MotifPlaces(g.thickness * 1.05)) Heart(image, x, y, g.thickness * 0.36, c);
        }}},
      {"sea",
       {kBlue,
        [](const BandPoint& p, uint8_t c) {
          if (Edge(p)) return uint8_t(kDarkBlue);
          // Wave is 0 on the crest line, which sways by 0.12 of the band about its middle;
          // negative values lie towards the picture's edge.
          const double wave = p.depth - 0.5 - 0.12 * std::sin(p.along * 0.25);
          if (std::fabs(wave) < 0.07) return uint8_t(kWhite);
          return wave < 0 ? uint8_t(kCyan) : c;
        },
        nullptr}},
      {"toys",
       {kCyan,
        [](const BandPoint& p, uint8_t) {
          static const uint8_t kBlocks[] = {kRed, kYellow, kGreen, kBlue, kMagenta, kCyan};
          const double length = std::max(4.0, double(p.thickness));
          if (Edge(p) || std::fmod(p.along, length) < 1.0) return uint8_t(kBlack);
          return kBlocks[int(p.along / length) % 6];
        },
        nullptr}},
  };
  return styles;
}

struct Parsed {
  const Style* style = nullptr;
  uint8_t colour = kBlack;
  bool oval = false;
  bool wide = false;
};

std::optional<Parsed> Parse(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  if (words.empty()) return std::nullopt;
  Parsed parsed;
  std::string style = "plain";
  size_t next = 1;
  if (words[0] == "ovalframe") {
    parsed.oval = true;
    parsed.colour = kDarkYellow;
  } else if (words[0] != "frame") {
    return std::nullopt;
  }
  if (next < words.size() && Styles().count(words[next])) style = words[next++];
  parsed.style = &Styles().at(style);
  // The word "ovalframe" keeps its dark yellow whatever style follows; a colour named at the end
  // overrides either.
  if (words[0] == "frame") parsed.colour = parsed.style->colour;
  if (next < words.size() && words[next] == "oval") parsed.oval = true, ++next;
  if (next < words.size() && words[next] == "wide") parsed.wide = true, ++next;
  // Words count only in the order style, oval, wide, colour, each optional: "frame darkred wide"
  // leaves "wide" over and is refused below.
  if (next < words.size()) {
    const std::optional<uint8_t> colour = ColourNamed(words[next++]);
    if (!colour) return std::nullopt;
    parsed.colour = *colour;
  }
  if (next != words.size()) return std::nullopt;
  return parsed;
}

}  // namespace

bool IsFramePicture(const std::string& subject) { return Parse(subject).has_value(); }

std::optional<FramePicture> DrawFramePicture(const std::string& subject, int width, int height) {
  const std::optional<Parsed> parsed = Parse(subject);
  if (!parsed || width < 8 || height < 8) return std::nullopt;
  // At 100 by 80 that is 11 pixels, or 16 when wide; at 8 by 8 the 1.12 is raised to 2.
  const int thickness = std::max(2, int(std::min(width, height) * (parsed->wide ? 0.21 : 0.14)));
  const Geometry geometry{width, height, thickness, parsed->oval};
  FramePicture frame{Image(width, height, kWhite), std::vector<bool>(size_t(width) * size_t(height), false)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BandPoint point{};
      if (geometry.Locate(x, y, point)) {
        frame.opening[size_t(y) * size_t(width) + size_t(x)] = true;
        continue;
      }
      frame.image.Set(x, y, parsed->style->band(point, parsed->colour));
      if (parsed->style->mitred && Mitre(point, geometry)) frame.image.Set(x, y, kBlack);
    }
  if (parsed->style->motifs) {
    Image motifs = frame.image;
    parsed->style->motifs(motifs, geometry, parsed->colour);
    // Motifs stay on the band: the opening is left to the photo.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (!frame.opening[size_t(y) * size_t(width) + size_t(x)]) frame.image.Set(x, y, motifs.At(x, y));
  }
  return frame;
}

}  // namespace bitmapgen
