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

// How the glyphs are drawn: each column `sx` pixels wide, each row `sy` high, `gap`
// pixels between glyphs.
struct Fit {
  int sx, sy, gap;
};

// The tallest letters the box holds; a word too long for them at their full width
// first closes up its spacing (to half a column) and narrows its letters (to two
// thirds of their height's scale) before it is drawn smaller.
Fit FitText(int length, int w, int h) {
  for (int sy = (h - 4) / 5; sy >= 1; --sy)
    for (int sx = sy; 3 * sx >= 2 * sy; --sx) {
      const int room = w - 4 - 3 * sx * length;
      if (room < (sx + 1) / 2 * (length - 1)) continue;
      return Fit{sx, sy, length > 1 ? std::min(sx, room / (length - 1)) : sx};
    }
  return Fit{0, 0, 0};
}

}  // namespace

void DrawLabel(Image& image, const std::string& text, int x, int y, int w, int h, uint8_t colour) {
  if (text.empty()) return;
  int length = int(text.size());
  Fit fit = FitText(length, w, h);
  if (fit.sy < 1) {
    fit = Fit{1, 1, 1};
    length = std::max(0, std::min(length, (w + 1) / 4));
  }
  // The last glyph's spacing is not drawn.
  const int pitch = 3 * fit.sx + fit.gap;
  const int textWidth = length * pitch - fit.gap, textHeight = 5 * fit.sy;
  const int left = x + (w - textWidth) / 2, top = y + (h - textHeight) / 2;
  for (int i = 0; i < length; ++i) {
    const uint8_t* rows = Rows(text[size_t(i)]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (rows[row] & (4 >> col))
          image.FillRect(left + i * pitch + col * fit.sx, top + row * fit.sy, fit.sx, fit.sy, colour);
  }
}

}  // namespace bitmapgen
