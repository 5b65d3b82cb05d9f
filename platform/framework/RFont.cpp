/*
 * Measures a GDI font once and answers width, kerning, bounds and outline queries from the
 * results. The constructor selects a face of limited height into a memory device context, and
 * fScale brings its measures back to the requested height. Measures are shared between fonts
 * through a locked, process-wide cache, while each font keeps its own copy and its own GDI
 * handles. The free functions list the installed families.
 */
#include "RFont.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <strings.h>

namespace {

// The fraction is unsigned and adds to the whole part, so -0.5 is stored as value -1 with fract
// 32768.
double FromFixed(const FIXED& value) { return value.value + value.fract / 65536.0; }

// A measure of the measured face scaled to the font's height, held at the ends of
// int32 for a face scaled that far.
int32_t Scaled(int64_t value, int32_t scale) {
  return static_cast<int32_t>(std::clamp<int64_t>(value * scale, INT32_MIN, INT32_MAX));
}

int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::string>*>(param)->push_back(font->lfFaceName);
  // A nonzero result asks GDI to go on with the next family.
  return 1;
}

// What measuring a font on the drawing area gives, kept for every later font of the same
// face, size and style: measuring asks for every glyph and every kerning pair.
struct RFontMeasures {
  int32_t widths[256] = {};
  bool hasMetrics = false;
  YFontDimensions dimensions;
  int32_t averageWidth = 0;
  int32_t underlinePosition = 0;
  int32_t underlineThickness = 0;
  std::vector<KERNINGPAIR> kerning;
  // One more entry than there are characters, so that the end of row c is the start of row c + 1
  // even for 255.
  uint32_t kerningRows[257] = {};
  RIntRect maxBounds;
  // The furthest that ink reaches past a glyph's advance width, never below 0.
  int32_t compensation = 0;
};

// Guards the map returned by Measures; the measures themselves are const once stored.
std::mutex gMeasuresLock;
std::map<std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE, int32_t>, std::shared_ptr<const RFontMeasures>>&
Measures() {
  // Allocated once and not destroyed, so fonts built during program shutdown can still use it.
  static auto* measures =
      new std::map<std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE, int32_t>, std::shared_ptr<const RFontMeasures>>();
  return *measures;
}

// The font must already be selected into dc. The height is the full requested one, while GDI's
// figures are for the smaller face and go through Scaled.
std::shared_ptr<const RFontMeasures> Measure(HDC dc, int32_t scale, int32_t height) {
  auto measures = std::make_shared<RFontMeasures>();
  INT widths[256] = {};
  if (GetCharWidth32A(dc, 0, 255, widths))
    for (int i = 0; i < 256; ++i) measures->widths[i] = Scaled(widths[i], scale);

  TEXTMETRICA metrics{};
  if (GetTextMetricsA(dc, &metrics)) {
    measures->hasMetrics = true;
    measures->dimensions.height = height;
    measures->dimensions.ascent = Scaled(metrics.tmAscent, scale);
    measures->dimensions.descent = Scaled(metrics.tmDescent, scale);
    measures->dimensions.leading = Scaled(metrics.tmExternalLeading, scale);
    measures->averageWidth = Scaled(metrics.tmAveCharWidth, scale);
  }
  OUTLINETEXTMETRICA outline{};
  outline.otmSize = sizeof outline;
  if (GetOutlineTextMetricsA(dc, sizeof outline, &outline)) {
    // GDI gives the position with y up, negative below the baseline; negating it makes it a
    // distance downwards.
    measures->underlinePosition = Scaled(-int64_t(outline.otmsUnderscorePosition), scale);
    measures->underlineThickness = Scaled(std::max(1, outline.otmsUnderscoreSize), scale);
  } else {
    // Faces without outlines have no such metrics, so the line goes halfway down the descent. Its
    // thickness is a twentieth of the height: 12 for a height of 240.
    measures->underlinePosition = measures->dimensions.descent / 2;
    measures->underlineThickness = std::max(1, height / 20);
  }
  std::vector<KERNINGPAIR>& kerning = measures->kerning;
  // The first call only counts the pairs, which sizes the buffer for the second.
  const DWORD pairs = GetKerningPairsA(dc, 0, nullptr);
  if (pairs > 0 && pairs < 65536) {
    kerning.resize(pairs);
    // Trims the buffer to the number of pairs actually delivered.
    kerning.resize(GetKerningPairsA(dc, pairs, kerning.data()));
    // Sorted by pair, so that a lookup (once per character pair of laid-out text) is a search.
    std::stable_sort(kerning.begin(), kerning.end(), [](const KERNINGPAIR& a, const KERNINGPAIR& b) {
      return a.wFirst != b.wFirst ? a.wFirst < b.wFirst : a.wSecond < b.wSecond;
    });
    // Where the pairs of each first character start.
    size_t at = 0;
    for (unsigned c = 0; c < 256; ++c) {
      // If 'A' (65) owns the first three sorted pairs, row 65 is 0 and row 66 is 3. A character
      // without pairs gets an empty row.
      measures->kerningRows[c] = static_cast<uint32_t>(at);
      while (at < kerning.size() && kerning[at].wFirst == c) ++at;
    }
    measures->kerningRows[256] = static_cast<uint32_t>(at);
  }

  // Ink bounds and overhang from every printable glyph's metrics.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  bool any = false;
  for (unsigned c = 33; c < 256; ++c) {
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineA(dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) continue;
    // GDI's origin is the top left of the ink with y up. An origin y of 10 and a box 12 high give
    // top -10 and bottom 2 at scale 1.
    const RIntRect ink(Scaled(glyph.gmptGlyphOrigin.x, scale), Scaled(-int64_t(glyph.gmptGlyphOrigin.y), scale),
                       Scaled(int64_t(glyph.gmptGlyphOrigin.x) + glyph.gmBlackBoxX, scale),
                       Scaled(-int64_t(glyph.gmptGlyphOrigin.y) + glyph.gmBlackBoxY, scale));
    // The first glyph's box is taken as it is, so the empty starting rectangle plays no part in
    // the bounds.
    measures->maxBounds = any ? RIntRect().UnionRect(measures->maxBounds, ink) : ink;
    any = true;
    // Both terms are already scaled, so the outer call passes 1 and serves only to clamp the
    // difference.
    measures->compensation =
        std::max(measures->compensation, Scaled(int64_t(ink.right) - Scaled(glyph.gmCellIncX, scale), 1));
  }
  return measures;
}

}  // namespace

RFont::RFont(const YFontInfo& info) : fInfo(info) {
  // The name is read as a C string from here on, so it is cut off at the array's end if
  // unterminated.
  fInfo.sbName[kFontNameSize - 1] = 0;
  const int32_t height = std::max<int32_t>(1, fInfo.height);
  // Rounds up so that height / fScale stays within the limit. With a limit of 1000, a height of
  // 2500 gives scale 3 and a measured height of 833.
  fScale = (height + kMaximumMeasuredHeight - 1) / kMaximumMeasuredHeight;
  fDC = CreateCompatibleDC(nullptr);
  // Needs fScale, by which MeasuredLogFont divides.
  const LOGFONTA logFont = MeasuredLogFont();
  fFont = CreateFontIndirectA(&logFont);
  // Without a device context or font the object stays usable but unmeasured; GetGlyphPath then
  // returns null.
  if (!fDC || !fFont) return;
  fOldFont = SelectObject(fDC, fFont);

  // The requested height is part of the key because division can give two heights the same
  // lfHeight, while the stored dimensions hold the full height.
  const auto key = std::make_tuple(std::string(logFont.lfFaceName), logFont.lfHeight, logFont.lfWeight,
                                   logFont.lfItalic, logFont.lfUnderline, logFont.lfCharSet, fInfo.height);
  std::shared_ptr<const RFontMeasures> measures;
  {
    std::lock_guard<std::mutex> lock(gMeasuresLock);
    const auto found = Measures().find(key);
    if (found != Measures().end()) measures = found->second;
  }
  if (!measures) {
    // Measured outside the lock so that other fonts need not wait. Two threads may measure the
    // same face; emplace keeps the first result and each thread uses its own.
    measures = Measure(fDC, fScale, fInfo.height);
    std::lock_guard<std::mutex> lock(gMeasuresLock);
    Measures().emplace(key, measures);
  }
  std::copy(std::begin(measures->widths), std::end(measures->widths), fWidths);
  if (measures->hasMetrics) {
    fDimensions = measures->dimensions;
    // A width of 0 asks for the measured average; any other width is kept.
    if (fInfo.width == 0) fInfo.width = measures->averageWidth;
  }
  fUnderlinePosition = measures->underlinePosition;
  fUnderlineThickness = measures->underlineThickness;
  fKerning = measures->kerning;
  std::copy(std::begin(measures->kerningRows), std::end(measures->kerningRows), fKerningRows);
  fMaxBounds = measures->maxBounds;
  fCompensation = measures->compensation;
}

RFont::~RFont() {
  // GDI does not delete a font properly while it is selected, so the old one goes back first.
  if (fDC && fOldFont) SelectObject(fDC, fOldFont);
  if (fFont) DeleteObject(fFont);
  if (fDC) DeleteDC(fDC);
}

LOGFONTA RFont::MeasuredLogFont() const {
  LOGFONTA font{};
  // A negative lfHeight selects by character height instead of cell height, which would include
  // internal leading.
  font.lfHeight = -std::max<int32_t>(1, fInfo.height / fScale);
  font.lfWeight = (fInfo.attributes & kFontBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (fInfo.attributes & kFontItalic) ? 1 : 0;
  font.lfUnderline = (fInfo.attributes & kFontUnderline) ? 1 : 0;
  font.lfCharSet = fInfo.isSymbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  // LF_FACESIZE includes the terminator, so longer names are cut.
  const size_t length = strnlen(fInfo.sbName, LF_FACESIZE - 1);
  std::memcpy(font.lfFaceName, fInfo.sbName, length);
  font.lfFaceName[length] = 0;
  return font;
}

LOGFONTA RFont::GetLogFont(int32_t dpi) const {
  LOGFONTA font = MeasuredLogFont();
  // Heights count 1440 to the inch: 240 at 96 dpi gives 16 pixels. The product is taken in 64 bits
  // to avoid overflow.
  font.lfHeight = -std::max<int32_t>(1, static_cast<int32_t>(int64_t(fInfo.height) * dpi / 1440));
  return font;
}

int32_t RFont::GetKernAmount(unsigned char first, unsigned char second) const {
  if (fKerning.empty()) return 0;
  // Narrows the search to the pairs that start with first; the binary search relies on their order
  // by second character.
  const auto begin = fKerning.begin() + fKerningRows[first], end = fKerning.begin() + fKerningRows[first + 1];
  const auto found = std::lower_bound(begin, end, second,
                                      [](const KERNINGPAIR& pair, unsigned char key) { return pair.wSecond < key; });
  return found != end && found->wSecond == second ? Scaled(found->iKernAmount, fScale) : 0;
}

int32_t RFont::GetStringWidth(const std::string& text, bool kerning) const {
  // A face scaled far enough gives widths past int32: they are held at its ends.
  int64_t width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    width += fWidths[c];
    // Each kerning amount belongs to the gap after c, so the last character adds none.
    if (kerning && i + 1 < text.size()) width += GetKernAmount(c, static_cast<unsigned char>(text[i + 1]));
    width = std::clamp<int64_t>(width, INT32_MIN, INT32_MAX);
  }
  return static_cast<int32_t>(width);
}

RIntRect RFont::GetStringBounds(const std::string& text, bool kerning) const {
  // Relative to a baseline origin with y down, hence the negative top. The box uses the font's
  // ascent and descent, not the ink of this text.
  return RIntRect(0, -fDimensions.ascent, GetStringWidth(text, kerning), fDimensions.descent);
}

std::unique_ptr<RPath> RFont::GetGlyphPath(unsigned char character) const {
  if (!fDC || !fFont) return nullptr;
  // FIXED holds the fraction before the whole part, so {0, 1} is 1.0.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS glyph{};
  const UINT format = GGO_BEZIER | GGO_UNHINTED;
  const DWORD size = GetGlyphOutlineA(fDC, character, format, &glyph, 0, nullptr, &identity);
  // A size of 0 means the glyph has no outline, as with a space, and gives null just like an
  // error.
  if (size == GDI_ERROR || size == 0) return nullptr;
  std::vector<uint8_t> buffer(size);
  if (GetGlyphOutlineA(fDC, character, format, &glyph, size, buffer.data(), &identity) == GDI_ERROR) return nullptr;

  // Contours: a polygon header (its size covers its curves), then line and cubic
  // records, all in 16.16 fixed point with y up.
  std::vector<EPathOperator> ops;
  std::vector<RRealPoint> points;
  auto point = [this](const POINTFX& p) {
    return RRealPoint(static_cast<float>(FromFixed(p.x) * fScale), static_cast<float>(-FromFixed(p.y) * fScale));
  };
  size_t at = 0;
  while (at + sizeof(TTPOLYGONHEADER) <= buffer.size()) {
    TTPOLYGONHEADER header;
    // Records are copied out because their place in the byte buffer need not suit the structure's
    // alignment.
    std::memcpy(&header, buffer.data() + at, sizeof header);
    // A size smaller than the header could keep the loop from advancing, and one past the buffer
    // would read beyond it. Contours gathered before this point are kept.
    if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || at + header.cb > buffer.size()) break;
    const size_t end = at + header.cb;
    ops.push_back(kMoveTo);
    points.push_back(point(header.pfxStart));
    size_t c = at + sizeof header;
    while (c + 2 * sizeof(WORD) <= end) {
      WORD type = 0, count = 0;
      std::memcpy(&type, buffer.data() + c, sizeof type);
      std::memcpy(&count, buffer.data() + c + sizeof type, sizeof count);
      const size_t first = c + 2 * sizeof(WORD);
      if (count == 0 || first + size_t(count) * sizeof(POINTFX) > end) break;
      // A cubic takes three points, the current point being its start: 6 points become kBezier
      // with a count of 2.
      if (type == TT_PRIM_CSPLINE && count % 3 == 0) {
        ops.push_back(kBezier);
        ops.push_back(static_cast<EPathOperator>(count / 3));
      } else if (type == TT_PRIM_LINE) {
        ops.push_back(kLine);
        ops.push_back(static_cast<EPathOperator>(count));
      } else {
        // Any other record, such as a quadratic spline, drops the whole glyph, since leaving it
        // out would distort the shape.
        return nullptr;
      }
      for (WORD i = 0; i < count; ++i) {
        POINTFX p;
        std::memcpy(&p, buffer.data() + first + i * sizeof(POINTFX), sizeof p);
        points.push_back(point(p));
      }
      c = first + size_t(count) * sizeof(POINTFX);
    }
    ops.push_back(kClose);
    at = end;
  }
  ops.push_back(kEnd);
  auto path = std::make_unique<RPath>();
  if (!path->Define(ops, points)) return nullptr;
  // The path's size is the advance width by the font height, not the extent of its ink.
  path->SetPathSize(RRealSize(static_cast<float>(fWidths[character]), static_cast<float>(fInfo.height)));
  return path;
}

bool RFont::IsFontOnSystem(const char* name) {
  if (!name || !*name) return false;
  std::vector<std::string> found;
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesA(dc, name, CollectFamily, reinterpret_cast<LPARAM>(&found));
  DeleteDC(dc);
  // Compares names again, without case, so only a family that really bears the name counts.
  return std::any_of(found.begin(), found.end(), [name](const std::string& face) { return strcasecmp(face.c_str(), name) == 0; });
}

std::vector<std::string> GetFontNames() {
  std::vector<std::string> names;
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesA(dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&names));
  DeleteDC(dc);
  return names;
}

void SortFontNames(std::vector<std::string>& names) {
  auto less = [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; };
  std::sort(names.begin(), names.end(), less);
  // unique removes only neighbours, so it depends on the sort above using the same caseless
  // comparison.
  names.erase(std::unique(names.begin(), names.end(),
                          [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }),
              names.end());
}

std::string BuildFontList(int32_t& count) {
  std::vector<std::string> names = GetFontNames();
  SortFontNames(names);
  std::string list;
  for (const std::string& name : names) {
    if (!list.empty()) list += '|';
    list += name;
  }
  // Counted after duplicates are dropped, so it matches the entries in the list.
  count = static_cast<int32_t>(names.size());
  return list;
}
