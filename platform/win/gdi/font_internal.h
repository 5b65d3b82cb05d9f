// Fonts realised for drawing: a FreeType face at a pixel size, with the metrics and
// character mapping the text calls need.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gdi_internal.h"

namespace win::gdi {

// A glyph as drawn: coverage 0..255 per pixel, rows top-down.
struct GlyphBitmap {
  int left = 0;  // from the pen position
  int top = 0;   // from the baseline, upwards
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

struct FontFace {
  ~FontFace();
  FT_Face face = nullptr;
  int ppem = 0;   // em height in device pixels
  int ppemX = 0;  // em width (differs when lfWidth is set)
  int unitsPerEm = 2048;
  bool symbol = false;        // 8-bit codes are symbol-encoded
  bool msSymbolCmap = false;  // the face maps them at 0xF000 + code
  bool boldSynthetic = false;
  bool italicSynthetic = false;
  bool underline = false;
  bool strikeOut = false;
  bool antialias = true;
  std::string family;  // UTF-8, as fontconfig names it
  std::string style;
  TEXTMETRICA metrics{};
  int underlinePosition = 0;  // pixels below the baseline
  int underlineThickness = 1;
  int strikeoutPosition = 0;  // pixels above the baseline
  int strikeoutThickness = 1;

  FT_UInt Glyph(unsigned char code) const;
  // Loads the glyph of a code into the face's slot, hinted, bold and slant applied.
  bool Load(unsigned char code, bool hinted = true) const;
  bool LoadIndex(FT_UInt glyph, bool hinted = true) const;
  int Advance(unsigned char code) const;
  ABC Abc(unsigned char code) const;
  // The rendered glyph of a code, kept after the first use (for large sizes valid
  // until the next call only).
  const GlyphBitmap& Rendered(unsigned char code, bool mono) const;

 private:
  mutable std::array<int, 256> advances_{};
  mutable std::array<bool, 256> known_{};
  mutable std::array<std::unique_ptr<GlyphBitmap>, 512> rendered_{};
  mutable std::unique_ptr<GlyphBitmap> scratch_;
};

// The font selected into the context at the context's mapping; never null while the
// system has any font at all.
std::shared_ptr<FontFace> RealizeFont(const Dc& dc);
std::shared_ptr<FontFace> RealizeLogFont(const LOGFONTA& lf, int deviceHeight);

// Unicode of a code of the symbol encoding (0 when it has none).
char32_t SymbolToUnicode(unsigned char code);

// Width of the text in device pixels with the context's character extra space.
int TextWidth(const Dc& dc, const FontFace& font, const char* text, int length);
// Draws the text with its top-left cell corner at device (x, y); `advances` (device
// pixels) may be null. Underlines the character at `underlineIndex` (prefix) if ≥ 0.
void DrawTextRun(Dc& dc, const FontFace& font, int x, int y, const char* text, int length, const int* advances,
                 int underlineIndex, const RegionData* clip);

}  // namespace win::gdi
