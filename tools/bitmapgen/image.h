// A 16-colour picture, indexes into the standard VGA palette, with the few drawing
// operations the generated art needs. Drawing outside the picture is clipped.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace bitmapgen {

// The order is shared: a value indexes both kPalette and the names in ColourNamed, so a colour
// moved here must move in both. kDarkYellow is 3, for instance, and row 3 of the palette is {128,
// 128, 0}.
enum Colour : uint8_t {
  kBlack, kDarkRed, kDarkGreen, kDarkYellow, kDarkBlue, kDarkMagenta, kDarkCyan, kLightGray,
  kDarkGray, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite
};

// Red, green, blue of each colour index.
inline constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// The colour index a description names ("darkred"); none for another word.
inline std::optional<uint8_t> ColourNamed(const std::string& name) {
  static const char* const kNames[16] = {"black",  "darkred",   "darkgreen", "darkyellow", "darkblue", "darkmagenta",
                                         "darkcyan", "lightgray", "darkgray",  "red",        "green",    "yellow",
                                         "blue",   "magenta",   "cyan",      "white"};
  // The match is exact and case-sensitive, so "Red" gives none.
  for (int i = 0; i < 16; ++i)
    if (name == kNames[i]) return uint8_t(i);
  return std::nullopt;
}

// Pixels lie row by row from the top, so in a picture 10 wide the point (3, 2) is element 2 * 10 +
// 3 = 23.
class Image {
 public:
  Image(int width, int height, uint8_t colour)
      : width_(width), height_(height), pixels_(size_t(width) * height, colour) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Reads without the clipping that Set does, so the caller must keep x and y inside the picture.
  uint8_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

  // Without the test on x, a point just past the right edge would land at the start of the next
  // row.
  void Set(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = colour;
  }
  void Fill(uint8_t colour) { pixels_.assign(pixels_.size(), colour); }
  // Covers x to x + w - 1 and y to y + h - 1; a width or height of zero or less paints nothing.
  void FillRect(int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
  void Frame(int x, int y, int w, int h, uint8_t colour) {
    for (int i = x; i < x + w; ++i) Set(i, y, colour), Set(i, y + h - 1, colour);
    for (int j = y; j < y + h; ++j) Set(x, j, colour), Set(x + w - 1, j, colour);
  }
  void DottedFrame(int x, int y, int w, int h, uint8_t colour) {
    for (int i = x; i < x + w; i += 2) Set(i, y, colour), Set(i, y + h - 1, colour);
    for (int j = y; j < y + h; j += 2) Set(x, j, colour), Set(x + w - 1, j, colour);
  }
  // A raised (or, when not raised, pressed) three-dimensional edge.
  void Bevel(int x, int y, int w, int h, bool raised) {
    uint8_t light = raised ? kWhite : kDarkGray, dark = raised ? kDarkGray : kWhite;
    // The side columns are drawn second, so the top right corner ends in the dark colour and the
    // bottom left in the light one.
    for (int i = x; i < x + w; ++i) Set(i, y, light), Set(i, y + h - 1, dark);
    for (int j = y; j < y + h; ++j) Set(x, j, light), Set(x + w - 1, j, dark);
    // This outline lies one pixel outside the rectangle given, so the whole edge needs that much
    // room around it.
    Frame(x - 1, y - 1, w + 2, h + 2, kBlack);
  }
  // Bresenham's line in whole numbers, both ends included: (0, 0) to (3, 1) sets (0, 0), (1, 0),
  // (2, 1) and (3, 1).
  void Line(int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
      Set(x0, y0, colour);
      if (x0 == x1 && y0 == y1) return;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  // Outline of the ellipse inscribed in the rectangle.
  void Ellipse(int x, int y, int w, int h, uint8_t colour) {
    double cx = x + (w - 1) / 2.0, cy = y + (h - 1) / 2.0, rx = (w - 1) / 2.0, ry = (h - 1) / 2.0;
    // With this many steps neighbouring points lie less than a pixel apart, so the outline has no
    // gaps.
    int steps = 4 * (w + h);
    for (int i = 0; i < steps; ++i) {
      double a = 6.283185307179586 * i / steps;
      Set(int(cx + rx * std::cos(a) + 0.5), int(cy + ry * std::sin(a) + 0.5), colour);
    }
  }

 private:
  static double Cos(double a);
  static double Sin(double a);

  int width_, height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace bitmapgen
