// Text output and measuring: TextOut, ExtTextOut, DrawText and the extent calls.
// Glyphs come hinted from FreeType at the font's pixel size; advances are whole
// pixels, as on Windows. Text is antialiased grey except on monochrome surfaces and
// for NONANTIALIASED_QUALITY fonts.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "font_internal.h"
#include "win/codepage.h"

namespace win::gdi {

namespace {

// Turns strings into pixels and measures them. TextOutA and ExtTextOutA go through OutputText,
// which finds the device position from the alignment and then paints or defers; DrawTextA and
// DrawTextExA go through DrawTextImpl, which first splits the text into lines. Both paths end in
// DrawTextRun, which clips each glyph to the drawable area and mixes its coverage into the
// surface. TextWidth adds up the same advances that DrawTextRun steps by, so alignment,
// backgrounds and measured extents agree with what is drawn. The functions that look up a context
// from its handle take ZYL_GDI_LOCK first.
uint32_t Blend(const Surface& s, uint32_t dest, COLORREF text, uint32_t textRaw, int coverage) {
  if (coverage >= 255) return textRaw;
  COLORREF d = s.ToColor(dest);
  auto mix = [&](int a, int b) { return BYTE((a * (255 - coverage) + b * coverage + 127) / 255); };
  return s.FromColor(
      RGB(mix(GetRValue(d), GetRValue(text)), mix(GetGValue(d), GetGValue(text)), mix(GetBValue(d), GetBValue(text))));
}

// Blend on a 32-bit surface of the default masks, in raw values: red and
// blue side by side in one word, each divided by 255 exactly as
// (x + 1 + (x >> 8)) >> 8 is for every x up to 255 * 255 + 127. The text
// colour's share at each coverage, rounding term included, is in tables.
class Ink32 {
 public:
  explicit Ink32(uint32_t raw) : raw_(raw) {
    for (uint32_t c = 0; c < 256; ++c) {
      // Red and blue each have a 16-bit lane. With the destination's share added a lane reaches at
      // most 255 * 255 + 127 = 65152, so blue never carries into red.
      redBlue_[c] = (raw & 0xFF00FF) * c + 0x7F007F;
      green_[c] = ((raw >> 8) & 0xFF) * c + 0x7F;
    }
  }
  uint32_t Blend(uint32_t dest, int coverage) const {
    if (coverage >= 255) return raw_;
    const uint32_t ic = 255 - uint32_t(coverage);
    uint32_t rb = (dest & 0xFF00FF) * ic + redBlue_[coverage];
    uint32_t g = ((dest >> 8) & 0xFF) * ic + green_[coverage];
    // The masks drop the bits that the shift moves from the red lane into the blue one. For
    // example, white over black at coverage 128 gives 32767 in a lane, then (32767 + 1 + 127) >> 8
    // = 128.
    rb = ((rb + 0x10001 + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + 1 + (g >> 8)) >> 8) & 0xFF;
    return rb | g << 8;
  }

 private:
  uint32_t raw_;
  uint32_t redBlue_[256];
  uint32_t green_[256];
};

// Only this layout lets DrawTextRun write pixels as plain words; other surfaces go through Get,
// Set and the colour conversions in Blend.
bool DefaultMasks32(const Surface& s) {
  return s.bpp == 32 && s.masks[0] == 0xFF0000 && s.masks[1] == 0xFF00 && s.masks[2] == 0xFF;
}

}  // namespace

// The extra spacing is converted to device pixels once and added after each character, the last
// included, just as DrawTextRun does. The cast keeps codes above 127 from turning negative.
int TextWidth(const Dc& dc, const FontFace& font, const char* text, int length) {
  int extra = ToDeviceWidth(dc.state, dc.state.charExtra);
  int width = 0;
  for (int i = 0; i < length; ++i) width += font.Advance((unsigned char)text[i]) + extra;
  return width;
}

// Here x is the pen start and y the top of the character cell, in device units before dc.origin is
// added; clip uses the same units. A null advances takes the font's own widths plus the extra
// spacing, and an underlineIndex of -1 underlines no character.
void DrawTextRun(Dc& dc, const FontFace& font, int x, int y, const char* text, int length, const int* advances,
                 int underlineIndex, const RegionData* clip) {
  Surface* s = dc.Target();
  if (!s || length <= 0) return;
  NotePixels(dc);
  RegionData area = dc.DrawableArea();
  if (clip) area = area.Intersect(*clip);
  if (area.Empty()) return;
  COLORREF color = ResolveColor(dc, dc.state.textColor);
  uint32_t raw = s->FromColor(color);
  // In this mode a pixel with any coverage gets the raw text colour and nothing is blended.
  bool mono = s->bpp == 1 || !font.antialias;
  int baseline = y + font.metrics.tmAscent;
  int extra = ToDeviceWidth(dc.state, dc.state.charExtra);
  int penX = x;
  int prefixX0 = 0, prefixX1 = 0;
  const RECT box = area.Box();
  // A simple region equals its box, so clipping the glyph to the box is enough and the per-pixel
  // Contains test can be skipped.
  const bool rectangular = area.Kind() == SIMPLEREGION;
  const bool direct = DefaultMasks32(*s);
  std::optional<Ink32> ink;
  // Filling the tables costs 256 steps, so it is done once a run, and not at all when nothing will
  // be blended.
  if (direct && !mono) ink.emplace(raw);
  for (int i = 0; i < length; ++i) {
    unsigned char code = (unsigned char)text[i];
    int advance = advances ? advances[i] : font.Advance(code) + extra;
    if (i == underlineIndex) {
      prefixX0 = penX;
      // The mark spans the character's own advance, without extra spacing or a caller's advance.
      prefixX1 = penX + font.Advance(code);
    }
    const GlyphBitmap& g = font.Rendered(code, mono);
    int left = penX + g.left, top = baseline - g.top;
    // A rectangular area clips the glyph box once; any other shape pixel by pixel.
    int col0 = std::max(0, int(box.left) - left), col1 = std::min(g.width, int(box.right) - left);
    // A glyph of 10 rows with its top at 3, in a box from 5 to 9, draws rows 2 to 5. When the
    // glyph misses the box the range is empty and the loop does not run.
    int row0 = std::max(0, int(box.top) - top), row1 = std::min(g.rows, int(box.bottom) - top);
    for (int row = row0; row < row1; ++row) {
      const uint8_t* coverageRow = g.coverage.data() + size_t(row) * size_t(g.width);
      const int py = top + row, sy = py + dc.origin.y;
      // The pointer is already shifted by the origin, so it is indexed with the same px that the
      // clip tests use.
      uint32_t* pixels = direct ? reinterpret_cast<uint32_t*>(s->Row(sy)) + dc.origin.x : nullptr;
      if (direct && rectangular) {
        for (int col = col0, px = left + col0; col < col1; ++col, ++px) {
          const int coverage = coverageRow[col];
          if (coverage) pixels[px] = mono ? raw : ink->Blend(pixels[px], coverage);
        }
        continue;
      }
      for (int col = col0; col < col1; ++col) {
        int coverage = coverageRow[col];
        if (coverage == 0) continue;
        int px = left + col;
        if (!rectangular && !area.Contains(px, py)) continue;
        if (direct) {
          pixels[px] = mono ? raw : ink->Blend(pixels[px], coverage);
          continue;
        }
        int sx = px + dc.origin.x;
        s->Set(sx, sy, mono ? raw : Blend(*s, s->Get(sx, sy), color, raw, coverage));
      }
    }
    penX += advance;
  }
  // Lines are cut to the same area as the glyphs and painted with R2_COPYPEN, whatever raster
  // operation the context has selected.
  auto line = [&](int x0, int x1, int top, int thickness) {
    PaintRegionSolid(dc, RegionData::Rect(x0, top, x1, top + thickness).Intersect(area), R2_COPYPEN, raw);
  };
  if (font.underline) line(x, penX, baseline + font.underlinePosition, font.underlineThickness);
  if (font.strikeOut) line(x, penX, baseline - font.strikeoutPosition, font.strikeoutThickness);
  // Both ends stay 0 if the index was never reached, so nothing is drawn then.
  if (underlineIndex >= 0 && prefixX1 > prefixX0) line(prefixX0, prefixX1, baseline + font.underlinePosition, 1);
}

}  // namespace win::gdi

using namespace win::gdi;

namespace {

void FillBackground(Dc& dc, const RECT& r, const RegionData* clip) {
  Surface* s = dc.Target();
  if (!s) return;
  RegionData region = RegionData::Rect(r.left, r.top, r.right, r.bottom);
  if (clip) region = region.Intersect(*clip);
  PaintRegionSolid(dc, region, R2_COPYPEN, RawColor(dc, *s, dc.state.bkColor));
}

// Draws one run at a logical reference point with the context's alignment.
BOOL OutputText(Dc& dc, int x, int y, UINT options, const RECT* rect, const char* text, int length, const INT* dx) {
  auto font = RealizeFont(dc);
  RegionData clipRect;
  bool clipped = false;
  if (rect) {
    RECT r = ToDeviceRect(dc.state, *rect);
    if (options & ETO_OPAQUE) FillBackground(dc, r, nullptr);
    if (options & ETO_CLIPPED) {
      clipRect = RegionData::Rect(r.left, r.top, r.right, r.bottom);
      clipped = true;
    }
  }
  // Checked after the rectangle is filled and before the font, so an empty string with ETO_OPAQUE
  // works as a plain fill and succeeds even without a font.
  if (length <= 0) return TRUE;
  if (!font) return FALSE;
  std::vector<int> advances;
  int width;
  if (dx) {
    // The magnitude is converted and the sign put back, so negative steps round like positive
    // ones. These advances replace the font's widths and the extra spacing entirely.
    for (int i = 0; i < length; ++i)
      advances.push_back(ToDeviceWidth(dc.state, std::abs(dx[i])) * (dx[i] < 0 ? -1 : 1));
    width = 0;
    for (int a : advances) width += a;
  } else {
    width = TextWidth(dc, *font, text, length);
  }
  bool updateCp = dc.state.textAlign & TA_UPDATECP;
  // With TA_UPDATECP the x and y arguments are ignored and the current position is the reference
  // point.
  POINT ref = ToDevice(dc.state, updateCp ? dc.state.position : POINT{x, y});
  UINT align = dc.state.textAlign;
  int left = ref.x;
  // TA_CENTER contains the TA_RIGHT bit, so the whole value must be compared, and before TA_RIGHT
  // is tested; otherwise centred text would be right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) {
    left -= width / 2;
  } else if (align & TA_RIGHT) {
    left -= width;
  }
  int top = ref.y;
  // TA_BASELINE likewise contains the TA_BOTTOM bit, so it has to be tested first.
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top -= font->metrics.tmAscent;
  } else if (align & TA_BOTTOM) {
    top -= font->metrics.tmHeight;
  }
  // With ETO_OPAQUE the caller's rectangle is the background, so the text cell is not filled as
  // well.
  if (dc.state.bkMode == OPAQUE && !(options & ETO_OPAQUE)) {
    FillBackground(dc, {left, top, left + width, top + font->metrics.tmHeight}, clipped ? &clipRect : nullptr);
  }
  {
    const bool recorded = RecordText(dc, *font, left, top + font->metrics.tmAscent, width, text, length,
                                     dx ? advances.data() : nullptr);
    // The closure owns copies of the text, advances and clip, because deferred painting may run
    // after this call has returned and the caller's buffers are gone.
    auto paint = [font, left, top, run = std::string(text, size_t(length)),
                  kept = dx ? advances : std::vector<int>(),
                  clip = clipped ? std::optional<RegionData>(clipRect) : std::nullopt](Dc& target) {
      DrawTextRun(target, *font, left, top, run.data(), int(run.size()), kept.empty() ? nullptr : kept.data(), -1,
                  clip ? &*clip : nullptr);
    };
    // When painting is not deferred, the same closure runs at once, so both routes draw alike.
    if (!DeferPainting(dc, recorded, paint)) {
      VectorScope scope(dc, recorded);
      paint(dc);
    }
  }
  if (updateCp) {
    int logicalWidth = ToLogicalWidth(dc.state, width);
    // The position moves to the far end of the text: forward for left alignment, back for right.
    // Centred text leaves it alone.
    if ((align & TA_CENTER) != TA_CENTER) dc.state.position.x += (align & TA_RIGHT) ? -logicalWidth : logicalWidth;
  }
  return TRUE;
}

// Text of DrawText: characters with a mark for those that a prefix underlines.
struct MarkedText {
  std::string text;
  // Runs parallel to text, one flag a character; adding through Push keeps the two the same
  // length.
  std::vector<bool> marked;
  void Push(char c, bool mark) {
    text.push_back(c);
    marked.push_back(mark);
  }
  // Only the first mark counts: "&a&b" underlines just the a.
  int MarkIndex() const {
    for (size_t i = 0; i < marked.size(); ++i)
      if (marked[i]) return int(i);
    return -1;
  }
};

// Takes the half-open range from..to, cut at the end of the text, and carries the marks along.
MarkedText Slice(const MarkedText& t, size_t from, size_t to) {
  MarkedText out;
  for (size_t i = from; i < to && i < t.text.size(); ++i) out.Push(t.text[i], t.marked[i]);
  return out;
}

int Width(const Dc& dc, const FontFace& f, const MarkedText& t) {
  return TextWidth(dc, f, t.text.data(), int(t.text.size()));
}

// Grows each line a character at a time until it is too wide, then goes back to the last space.
// With room for five equal characters, "one two" stops at the w, falls back to the space at 3 and
// gives "one" and "two".
std::vector<MarkedText> BreakWords(const Dc& dc, const FontFace& f, const MarkedText& paragraph, int maxWidth) {
  std::vector<MarkedText> lines;
  size_t start = 0, n = paragraph.text.size();
  while (start < n) {
    size_t end = start, lastBreak = std::string::npos;
    while (end < n) {
      // Noted before the width test, so a space that itself overflows still counts as the break
      // and the word before it stays on the line.
      if (paragraph.text[end] == ' ') lastBreak = end;
      // Requiring end > start puts at least one character on each line, so the loop advances even
      // when maxWidth is zero or negative.
      if (Width(dc, f, Slice(paragraph, start, end + 1)) > maxWidth && end > start) break;
      ++end;
    }
    if (end < n) {
      if (lastBreak != std::string::npos && lastBreak > start) {
        end = lastBreak;
      } else if (lastBreak == std::string::npos || lastBreak <= start) {
        // A word wider than the line stays whole, as Windows leaves it.
        while (end < n && paragraph.text[end] != ' ') ++end;
      }
    }
    size_t lineEnd = end;
    while (lineEnd > start && paragraph.text[lineEnd - 1] == ' ') --lineEnd;
    // Spaces around a break belong to neither line: trailing ones are trimmed above, and leading
    // ones are skipped below.
    lines.push_back(Slice(paragraph, start, lineEnd));
    start = end;
    while (start < n && paragraph.text[start] == ' ') ++start;
  }
  // An empty paragraph still yields one blank line, so it keeps its height in the layout.
  if (lines.empty()) lines.push_back({});
  return lines;
}

// Shortens the head one character at a time until head, dots and tail fit. For a path the tail
// runs from the last separator and is kept whole, so "dir/sub/file.txt" may become
// "dir/s.../file.txt"; otherwise the tail is empty.
void Ellipsize(const Dc& dc, const FontFace& f, MarkedText& line, int maxWidth, bool path) {
  if (Width(dc, f, line) <= maxWidth) return;
  MarkedText dots;
  for (int i = 0; i < 3; ++i) dots.Push('.', false);
  size_t keepFrom = line.text.size();
  if (path) {
    size_t sep = line.text.find_last_of("/\\");
    if (sep != std::string::npos) keepFrom = sep;
  }
  MarkedText tail = Slice(line, keepFrom, line.text.size());
  size_t headLength = keepFrom;
  while (true) {
    MarkedText candidate = Slice(line, 0, headLength);
    for (size_t i = 0; i < dots.text.size(); ++i) candidate.Push('.', false);
    for (size_t i = 0; i < tail.text.size(); ++i) candidate.Push(tail.text[i], tail.marked[i]);
    // An empty head is accepted even if dots and tail are still too wide, which ends the loop.
    if (headLength == 0 || Width(dc, f, candidate) <= maxWidth) {
      line = candidate;
      return;
    }
    --headLength;
  }
}

// Works in stages: expand prefixes and tabs, split into lines, shorten them, measure, then either
// report the size or draw. Layout is done in device pixels, and results are converted back to
// logical units.
int DrawTextImpl(Dc& dc, const char* text, int length, RECT* rect, UINT format) {
  auto font = RealizeFont(dc);
  if (!font || !rect) return 0;
  if (length < 0) length = int(std::strlen(text));
  bool prefixes = !(format & DT_NOPREFIX);
  MarkedText all;
  for (int i = 0; i < length; ++i) {
    char c = text[i];
    if (prefixes && c == '&') {
      // "&File" becomes "File" with the F marked, "&&" becomes a single unmarked ampersand, and a
      // lone ampersand at the end disappears. DT_HIDEPREFIX still removes the ampersand but sets
      // no mark.
      if (i + 1 < length) {
        ++i;
        all.Push(text[i], text[i] != '&' && !(format & DT_HIDEPREFIX));
      }
      continue;
    }
    if (c == '\t' && (format & DT_EXPANDTABS)) {
      for (int k = 0; k < 8; ++k) all.Push(' ', false);
      continue;
    }
    all.Push(c, false);
  }
  RECT box = ToDeviceRect(dc.state, *rect);
  int maxWidth = box.right - box.left;
  std::vector<MarkedText> lines;
  if (format & DT_SINGLELINE) {
    MarkedText one;
    // Line ends are dropped, not replaced by spaces, so the words on either side of one join up.
    for (size_t i = 0; i < all.text.size(); ++i)
      if (all.text[i] != '\r' && all.text[i] != '\n') one.Push(all.text[i], all.marked[i]);
    lines.push_back(one);
  } else {
    size_t start = 0;
    // The index runs one past the end so that the text after the last newline becomes a line too:
    // "a\n" gives "a" and an empty line.
    for (size_t i = 0; i <= all.text.size(); ++i) {
      if (i < all.text.size() && all.text[i] != '\n') continue;
      size_t end = i;
      if (end > start && all.text[end - 1] == '\r') --end;
      MarkedText paragraph = Slice(all, start, end);
      if (format & DT_WORDBREAK) {
        for (auto& l : BreakWords(dc, *font, paragraph, maxWidth)) lines.push_back(std::move(l));
      } else {
        lines.push_back(std::move(paragraph));
      }
      start = i + 1;
    }
  }
  // Done before measuring, so that DT_CALCRECT and the alignment below see the shortened lines.
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    for (auto& l : lines) Ellipsize(dc, *font, l, maxWidth, (format & DT_PATH_ELLIPSIS) != 0);
  }
  int lineHeight = font->metrics.tmHeight + ((format & DT_EXTERNALLEADING) ? font->metrics.tmExternalLeading : 0);
  int totalHeight = lineHeight * int(lines.size());
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, Width(dc, *font, l));
  // Only measures: left and top stay as given, the right and bottom edges move to fit the text,
  // and nothing is drawn.
  if (format & DT_CALCRECT) {
    POINT corner = ToLogical(dc.state, {box.left + widest, box.top + totalHeight});
    rect->right = corner.x;
    rect->bottom = corner.y;
    return ToLogicalHeight(dc.state, totalHeight);
  }
  int top = box.top, offset = 0;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      offset = (box.bottom - box.top - lineHeight) / 2;
    } else if (format & DT_BOTTOM) {
      offset = box.bottom - box.top - lineHeight;
    }
  }
  top += offset;
  RegionData clipRegion = RegionData::Rect(box.left, box.top, box.right, box.bottom);
  const RegionData* clip = (format & DT_NOCLIP) ? nullptr : &clipRegion;
  for (size_t i = 0; i < lines.size(); ++i) {
    const MarkedText& l = lines[i];
    int w = Width(dc, *font, l);
    int x = box.left;
    if (format & DT_CENTER) {
      x = box.left + (maxWidth - w) / 2;
    } else if (format & DT_RIGHT) {
      x = box.right - w;
    }
    int y = top + int(i) * lineHeight;
    // Only the width of each line's text is filled, and external leading between lines is left
    // unpainted.
    if (dc.state.bkMode == OPAQUE) FillBackground(dc, {x, y, x + w, y + font->metrics.tmHeight}, clip);
    DrawTextRun(dc, *font, x, y, l.text.data(), int(l.text.size()), nullptr, l.MarkIndex(), clip);
  }
  // Counts from the top of the box, so a 16-pixel line centred with an offset of 7 reports 23
  // pixels, in logical units.
  return ToLogicalHeight(dc.state, offset + totalHeight);
}

}  // namespace

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  // A null text is accepted with length 0; the result is then zero width and the font's height.
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  auto font = RealizeFont(*dc);
  if (!font) return FALSE;
  size->cx = ToLogicalWidth(dc->state, TextWidth(*dc, *font, text, length));
  size->cy = ToLogicalHeight(dc->state, font->metrics.tmHeight);
  return TRUE;
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int length, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, length, size);
}

BOOL GetTextExtentExPointA(HDC handle, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  auto font = RealizeFont(*dc);
  if (!font) return FALSE;
  int extra = ToDeviceWidth(dc->state, dc->state.charExtra);
  int total = 0, fits = 0;
  for (int i = 0; i < length; ++i) {
    total += font->Advance((unsigned char)text[i]) + extra;
    // The running device total is converted each time, not the single advances, so rounding errors
    // do not add up along the string.
    int logical = ToLogicalWidth(dc->state, total);
    if (dx) dx[i] = logical;
    // The loop goes on past maxExtent because dx and size cover the whole string; only fits stops
    // growing.
    if (logical <= maxExtent) fits = i + 1;
  }
  if (fit) *fit = fits;
  size->cx = ToLogicalWidth(dc->state, total);
  size->cy = ToLogicalHeight(dc->state, font->metrics.tmHeight);
  return TRUE;
}

BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  return OutputText(*dc, x, y, 0, nullptr, text, length, nullptr);
}

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  // The length is unsigned here but OutputText takes an int, so anything larger would turn
  // negative in the cast.
  if (!dc || (!text && length > 0) || length > 0x7FFFFFFF) return FALSE;
  return OutputText(*dc, x, y, options, rect, text, int(length), dx);
}

int DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !text || !rect) return 0;
  return DrawTextImpl(*dc, text, length, rect, format);
}

int DrawTextExA(HDC handle, LPSTR text, int length, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !text || !rect) return 0;
  // The margins narrow a copy, so the caller's rectangle changes only under DT_CALCRECT.
  RECT inner = *rect;
  if (params) {
    inner.left += params->iLeftMargin;
    inner.right -= params->iRightMargin;
  }
  int height = DrawTextImpl(*dc, text, length, &inner, format);
  if (format & DT_CALCRECT) {
    // Adds the right margin back outside the measured text. At one pixel a unit, a left edge of 0,
    // margins of 5 and text 40 wide give an inner right of 45 and a reported 50.
    rect->right = inner.right + (params ? params->iRightMargin : 0);
    rect->bottom = inner.bottom;
  }
  if (params) params->uiLengthDrawn = UINT(length < 0 ? std::strlen(text) : size_t(length));
  return height;
}
