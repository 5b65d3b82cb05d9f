// Pictograms of the edge effects, whose subject carries the width they show: a small
// photo (sky, sun and a hill) with the effect at its edge.
//
//   vignette<width>   the photo fading out over its edge, width in hundredths of half
//                     its side
//   outline<width>    the photo ringed by a line of that many pixels (at least one)
#include "pictogram_box.h"

#include <cmath>
#include <regex>

namespace bitmapgen {

namespace {

constexpr double kPhotoLeft = 14, kPhotoRight = 86;

uint8_t PhotoColour(double u, double v) {
  const double x = (u - kPhotoLeft) / (kPhotoRight - kPhotoLeft), y = (v - kPhotoLeft) / (kPhotoRight - kPhotoLeft);
  if ((x - 0.72) * (x - 0.72) + (y - 0.28) * (y - 0.28) < 0.015) return kYellow;
  return y > 0.62 - 0.12 * std::sin(x * 5.0 + 0.4) ? kDarkGreen : kCyan;
}

bool InPhoto(double u, double v) {
  return u >= kPhotoLeft && u < kPhotoRight && v >= kPhotoLeft && v < kPhotoRight;
}

// An ordered dither of the level 0 to 1: true where the pixel is set.
bool Dither(const Box& b, double u, double v, double level) {
  static const int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int i = int(u * b.size / 100) & 3, j = int(v * b.size / 100) & 3;
  return (kOrder[j][i] + 0.5) / 16 < level;
}

Drawing Vignette(int width) {
  const double fade = std::max(1.0, width / 100.0 * (kPhotoRight - kPhotoLeft) / 2);
  return [=](const Box& b) {
    for (uint8_t colour : {kCyan, kYellow, kDarkGreen})
      b.FillWhere(
          [&](double u, double v) {
            if (!InPhoto(u, v) || PhotoColour(u, v) != colour) return false;
            const double edge = std::min({u - kPhotoLeft, kPhotoRight - u, v - kPhotoLeft, kPhotoRight - v});
            return Dither(b, u, v, edge / fade);
          },
          colour);
  };
}

Drawing EdgeOutline(int width) {
  return [=](const Box& b) {
    const double ring = std::max(1, width) * 100.0 / b.size;
    b.FillWhere(
        [&](double u, double v) {
          return !InPhoto(u, v) && u >= kPhotoLeft - ring && u < kPhotoRight + ring && v >= kPhotoLeft - ring &&
                 v < kPhotoRight + ring;
        },
        kBlack);
    for (uint8_t colour : {kCyan, kYellow, kDarkGreen})
      b.FillWhere([&](double u, double v) { return InPhoto(u, v) && PhotoColour(u, v) == colour; }, colour);
  };
}

}  // namespace

std::optional<Drawing> EdgeEffectDrawing(const std::string& subject) {
  static const std::regex vignette(R"(vignette([0-9]+))"), outline(R"(outline([0-9]+))");
  std::smatch m;
  if (std::regex_match(subject, m, vignette)) return Vignette(std::stoi(m.str(1)));
  if (std::regex_match(subject, m, outline)) return EdgeOutline(std::stoi(m.str(1)));
  return std::nullopt;
}

}  // namespace bitmapgen
