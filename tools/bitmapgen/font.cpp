#include "font.h"

#include <algorithm>
#include <cctype>

namespace bitmapgen {
namespace {

// Five rows of three bits per glyph, the top row first, the left column in bit 2.
struct Glyph {
  char c;
  uint8_t rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {' ', {0, 0, 0, 0, 0}}, {'%', {5, 1, 2, 4, 5}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
};

const uint8_t* Rows(char c) {
  static constexpr uint8_t box[5] = {7, 5, 5, 5, 7};
  char upper = char(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == upper) return g.rows;
  return box;
}

}  // namespace

void DrawLabel(Image& image, const std::string& text, int x, int y, int w, int h, uint8_t colour) {
  if (text.empty()) return;
  // Each glyph is 3 columns plus one of spacing; the last spacing is not drawn.
  int length = int(text.size());
  int scale = std::min((w - 4) / std::max(1, 4 * length - 1), (h - 4) / 5);
  if (scale < 1) {
    scale = 1;
    length = std::max(0, std::min(length, (w + 1) / 4));
  }
  int textWidth = (4 * length - 1) * scale, textHeight = 5 * scale;
  int left = x + (w - textWidth) / 2, top = y + (h - textHeight) / 2;
  for (int i = 0; i < length; ++i) {
    const uint8_t* rows = Rows(text[size_t(i)]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (rows[row] & (4 >> col))
          image.FillRect(left + (4 * i + col) * scale, top + row * scale, scale, scale, colour);
  }
}

}  // namespace bitmapgen
