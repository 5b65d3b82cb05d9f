#include "RFont.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

double FromFixed(const FIXED& value) { return value.value + value.fract / 65536.0; }

// A measure of the measured face scaled to the font's height, held at the ends of
// int32 for a face scaled that far.
int32_t Scaled(int64_t value, int32_t scale) {
  return static_cast<int32_t>(std::clamp<int64_t>(value * scale, INT32_MIN, INT32_MAX));
}

int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::string>*>(param)->push_back(font->lfFaceName);
  return 1;
}

}  // namespace

RFont::RFont(const YFontInfo& info) : fInfo(info) {
  fInfo.sbName[kFontNameSize - 1] = 0;
  const int32_t height = std::max<int32_t>(1, fInfo.height);
  fScale = (height + kMaximumMeasuredHeight - 1) / kMaximumMeasuredHeight;
  fDC = CreateCompatibleDC(nullptr);
  const LOGFONTA logFont = MeasuredLogFont();
  fFont = CreateFontIndirectA(&logFont);
  if (!fDC || !fFont) return;
  fOldFont = SelectObject(fDC, fFont);

  INT widths[256] = {};
  if (GetCharWidth32A(fDC, 0, 255, widths))
    for (int i = 0; i < 256; ++i) fWidths[i] = Scaled(widths[i], fScale);

  TEXTMETRICA metrics{};
  if (GetTextMetricsA(fDC, &metrics)) {
    fDimensions.height = fInfo.height;
    fDimensions.ascent = Scaled(metrics.tmAscent, fScale);
    fDimensions.descent = Scaled(metrics.tmDescent, fScale);
    fDimensions.leading = Scaled(metrics.tmExternalLeading, fScale);
    if (fInfo.width == 0) fInfo.width = Scaled(metrics.tmAveCharWidth, fScale);
  }
  OUTLINETEXTMETRICA outline{};
  outline.otmSize = sizeof outline;
  if (GetOutlineTextMetricsA(fDC, sizeof outline, &outline)) {
    fUnderlinePosition = Scaled(-int64_t(outline.otmsUnderscorePosition), fScale);
    fUnderlineThickness = Scaled(std::max(1, outline.otmsUnderscoreSize), fScale);
  } else {
    fUnderlinePosition = fDimensions.descent / 2;
    fUnderlineThickness = std::max(1, fInfo.height / 20);
  }
  const DWORD pairs = GetKerningPairsA(fDC, 0, nullptr);
  if (pairs > 0 && pairs < 65536) {
    fKerning.resize(pairs);
    fKerning.resize(GetKerningPairsA(fDC, pairs, fKerning.data()));
    // Sorted by pair, so that a lookup (once per character pair of laid-out text) is a search.
    std::stable_sort(fKerning.begin(), fKerning.end(), [](const KERNINGPAIR& a, const KERNINGPAIR& b) {
      return a.wFirst != b.wFirst ? a.wFirst < b.wFirst : a.wSecond < b.wSecond;
    });
    // Where the pairs of each first character start.
    size_t at = 0;
    for (unsigned c = 0; c < 256; ++c) {
      fKerningRows[c] = static_cast<uint32_t>(at);
      while (at < fKerning.size() && fKerning[at].wFirst == c) ++at;
    }
    fKerningRows[256] = static_cast<uint32_t>(at);
  }

  // Ink bounds and overhang from every printable glyph's metrics.
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  bool any = false;
  for (unsigned c = 33; c < 256; ++c) {
    GLYPHMETRICS glyph{};
    if (GetGlyphOutlineA(fDC, c, GGO_METRICS, &glyph, 0, nullptr, &identity) == GDI_ERROR) continue;
    const RIntRect ink(Scaled(glyph.gmptGlyphOrigin.x, fScale), Scaled(-int64_t(glyph.gmptGlyphOrigin.y), fScale),
                       Scaled(int64_t(glyph.gmptGlyphOrigin.x) + glyph.gmBlackBoxX, fScale),
                       Scaled(-int64_t(glyph.gmptGlyphOrigin.y) + glyph.gmBlackBoxY, fScale));
    fMaxBounds = any ? RIntRect().UnionRect(fMaxBounds, ink) : ink;
    any = true;
    fCompensation = std::max(fCompensation, Scaled(int64_t(ink.right) - Scaled(glyph.gmCellIncX, fScale), 1));
  }
}

RFont::~RFont() {
  if (fDC && fOldFont) SelectObject(fDC, fOldFont);
  if (fFont) DeleteObject(fFont);
  if (fDC) DeleteDC(fDC);
}

LOGFONTA RFont::MeasuredLogFont() const {
  LOGFONTA font{};
  font.lfHeight = -std::max<int32_t>(1, fInfo.height / fScale);
  font.lfWeight = (fInfo.attributes & kFontBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (fInfo.attributes & kFontItalic) ? 1 : 0;
  font.lfUnderline = (fInfo.attributes & kFontUnderline) ? 1 : 0;
  font.lfCharSet = fInfo.isSymbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  const size_t length = strnlen(fInfo.sbName, LF_FACESIZE - 1);
  std::memcpy(font.lfFaceName, fInfo.sbName, length);
  font.lfFaceName[length] = 0;
  return font;
}

LOGFONTA RFont::GetLogFont(int32_t dpi) const {
  LOGFONTA font = MeasuredLogFont();
  font.lfHeight = -std::max<int32_t>(1, static_cast<int32_t>(int64_t(fInfo.height) * dpi / 1440));
  return font;
}

int32_t RFont::GetKernAmount(unsigned char first, unsigned char second) const {
  if (fKerning.empty()) return 0;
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
    if (kerning && i + 1 < text.size()) width += GetKernAmount(c, static_cast<unsigned char>(text[i + 1]));
    width = std::clamp<int64_t>(width, INT32_MIN, INT32_MAX);
  }
  return static_cast<int32_t>(width);
}

RIntRect RFont::GetStringBounds(const std::string& text, bool kerning) const {
  return RIntRect(0, -fDimensions.ascent, GetStringWidth(text, kerning), fDimensions.descent);
}

std::unique_ptr<RPath> RFont::GetGlyphPath(unsigned char character) const {
  if (!fDC || !fFont) return nullptr;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS glyph{};
  const UINT format = GGO_BEZIER | GGO_UNHINTED;
  const DWORD size = GetGlyphOutlineA(fDC, character, format, &glyph, 0, nullptr, &identity);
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
    std::memcpy(&header, buffer.data() + at, sizeof header);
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
      if (type == TT_PRIM_CSPLINE && count % 3 == 0) {
        ops.push_back(kBezier);
        ops.push_back(static_cast<EPathOperator>(count / 3));
      } else if (type == TT_PRIM_LINE) {
        ops.push_back(kLine);
        ops.push_back(static_cast<EPathOperator>(count));
      } else {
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
  path->SetPathSize(RRealSize(static_cast<float>(fWidths[character]), static_cast<float>(fInfo.height)));
  return path;
}

bool RFont::IsFontOnSystem(const char* name) {
  if (!name || !*name) return false;
  std::vector<std::string> found;
  HDC dc = CreateCompatibleDC(nullptr);
  EnumFontFamiliesA(dc, name, CollectFamily, reinterpret_cast<LPARAM>(&found));
  DeleteDC(dc);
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
  count = static_cast<int32_t>(names.size());
  return list;
}
