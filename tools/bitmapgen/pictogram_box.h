// The drawing area of a pictogram, shared by the families of drawings.
#pragma once

#include "image.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bitmapgen {

// The drawing area of one pictogram: a unit square mapped onto the rectangle, so that
// each drawing is written in hundredths of its size.
struct Box {
  Image& image;
  int x, y, size;

  int X(int hundredths) const { return x + size * hundredths / 100; }
  int Y(int hundredths) const { return y + size * hundredths / 100; }
  int S(int hundredths) const { return std::max(1, size * hundredths / 100); }

  void Page(int l, int t, int r, int b, uint8_t fill = kWhite) const {
    image.FillRect(X(l), Y(t), S(r - l), S(b - t), fill);
    image.Frame(X(l), Y(t), S(r - l), S(b - t), kBlack);
  }
  void Fill(int l, int t, int r, int b, uint8_t colour) const { image.FillRect(X(l), Y(t), S(r - l), S(b - t), colour); }
  void Line(int x0, int y0, int x1, int y1, uint8_t colour = kBlack) const {
    image.Line(X(x0), Y(y0), X(x1), Y(y1), colour);
  }
  void TextLines(int l, int t, int r, int b, int count, uint8_t colour = kDarkBlue) const {
    for (int i = 0; i < count; ++i) {
      int ly = t + (b - t) * i / std::max(1, count - 1);
      Line(l, ly, r, ly, colour);
    }
  }
  void Disc(int cx, int cy, int radius, uint8_t colour) const {
    int r = S(radius), px = X(cx), py = Y(cy);
    for (int j = -r; j <= r; ++j)
      for (int i = -r; i <= r; ++i)
        if (i * i + j * j <= r * r) image.Set(px + i, py + j, colour);
  }
  void Ring(int cx, int cy, int radius, uint8_t colour) const {
    int r = S(radius);
    image.Ellipse(X(cx) - r, Y(cy) - r, 2 * r + 1, 2 * r + 1, colour);
  }
  // Fills every point (u, v), in hundredths, for which inside(u, v) holds.
  void FillWhere(const std::function<bool(double, double)>& inside, uint8_t colour) const {
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i)
        if (inside((i + 0.5) * 100.0 / size, (j + 0.5) * 100.0 / size)) image.Set(x + i, y + j, colour);
  }
  void Grid(int l, int t, int r, int b, int columns, int rows) const {
    for (int c = 0; c <= columns; ++c) Line(l + (r - l) * c / columns, t, l + (r - l) * c / columns, b, kDarkGray);
    for (int w = 0; w <= rows; ++w) Line(l, t + (b - t) * w / rows, r, t + (b - t) * w / rows, kDarkGray);
  }
};

using Drawing = std::function<void(const Box&)>;

// Drawings of commands and arrows (command_pictograms.cpp).
const std::map<std::string, Drawing>& CommandDrawings();

// Drawings of the dialogs' and status bar's buttons and pictures (dialog_pictograms.cpp).
const std::map<std::string, Drawing>& DialogDrawings();

// Filled shapes: the crop shapes (shape_pictograms.cpp).
const std::map<std::string, Drawing>& ShapeDrawings();

// The headline editor's styles, justifications, follow paths and warps
// (headline_pictograms.cpp).
const std::map<std::string, Drawing>& HeadlineDrawings();

// Drawings whose subject carries their values: shadow and glow presets and word
// balloons (preset_pictograms.cpp); none for another subject.
std::optional<Drawing> PresetDrawing(const std::string& subject);

// The edge effects' widths: "vignette38", "outline3" (edge_pictograms.cpp); none for
// another subject.
std::optional<Drawing> EdgeEffectDrawing(const std::string& subject);

}  // namespace bitmapgen
