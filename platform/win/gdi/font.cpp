// Fonts: LOGFONT resolved through fontconfig (Windows faces go to their metric twins),
// realised as FreeType faces at a pixel size; metrics, widths, kerning and outlines.
#include "font_internal.h"
#include "program_fonts.h"

#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <strings.h>
#include <tuple>

#include "win/codepage.h"

namespace win::gdi {

namespace {

// Cell height in pixels for a font that asks for height 0, and for the samples realised during
// enumeration.
constexpr int kDefaultCellHeight = 16;

// One FreeType library for the process, created on first use. A failed start is remembered as null
// and not tried again; RealizeLogFont then returns no font.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

// A requested face name, matched without regard to case, and the family passed to fontconfig in
// its place.
struct Substitute {
  const char* windowsFace;
  const char* family;
};

// Windows faces and the installed faces that match their metrics or their looks.
const Substitute kSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
    {"Symbol", "DejaVu Sans"},
    {"Wingdings", "DejaVu Sans"},
    {"Marlett", "DejaVu Sans"},
};

// These names select symbol encoding even when the caller did not ask for SYMBOL_CHARSET.
bool IsSymbolFace(const char* face) {
  for (const char* name : {"Symbol", "Wingdings", "Webdings", "Marlett"}) {
    if (strcasecmp(face, name) == 0) return true;
  }
  return false;
}

// What fontconfig found, which may differ from what was asked. RealizeLogFont compares weight and
// italic with the request to decide whether to fake bold or slant.
struct Resolved {
  std::string file;
  // Selects the face inside a font file that holds several.
  int index = 0;
  std::string family;
  std::string style;
  // On the 100 to 900 scale of the FW_ constants, converted from fontconfig's own scale.
  int weight = FW_NORMAL;
  bool italic = false;
};

// Picks a family in order of preference: the substitution table, then any other name as given,
// then the pitch and family bits. In that last step fixed pitch wins over family, so FIXED_PITCH
// with FF_ROMAN gives the mono face.
std::string FamilyFor(const LOGFONTA& lf) {
  // lfFaceName may fill its whole array without a terminator; the extra zeroed byte ends the
  // string.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  for (const Substitute& s : kSubstitutes) {
    if (strcasecmp(face, s.windowsFace) == 0) return s.family;
  }
  if (face[0]) return Utf8FromAnsi(face);
  int family = lf.lfPitchAndFamily & 0xF0;
  if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN) return "Liberation Mono";
  if (family == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

// Asks fontconfig for the closest scalable font. It answers with its best match, so success does
// not mean the requested family is installed.
bool Resolve(const LOGFONTA& lf, Resolved& out) {
  if (!StartFontConfig()) return false;
  std::string family = FamilyFor(lf);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FW_DONTCARE is 0, which taken literally would ask for the thinnest weight.
  int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : int(lf.lfWeight);
  // Fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitution steps to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  FcChar8* name = nullptr;
  FcChar8* style = nullptr;
  // These defaults stand when the matched font does not state the property.
  int index = 0, matchedWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    // The strings belong to match, so they are copied out before it is destroyed below.
    out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(name);
    if (FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch)
      out.style = reinterpret_cast<const char*>(style);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    out.index = index;
    out.weight = FcWeightToOpenType(matchedWeight);
    // Oblique faces count as italic too, so they get no extra slant.
    out.italic = slant != FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

// Font units to pixels, rounded to nearest: 1854 units at 16 pixels per em of 2048 is 14.48,
// giving 14. Going through double keeps the product from overflowing an int.
int Scale(int64_t units, int pixels, int unitsPerEm) { return int(std::lround(double(units) * pixels / unitsPerEm)); }

using CacheKey = std::tuple<std::string, LONG, LONG, BYTE, BYTE, BYTE, BYTE, BYTE, BYTE, int>;

// Allocated once and never freed, so the map runs no FontFace destructors at process exit.
std::map<CacheKey, std::shared_ptr<FontFace>>& Cache() {
  static auto* cache = new std::map<CacheKey, std::shared_ptr<FontFace>>;
  return *cache;
}

// Fills the metrics in device pixels. The pixel sizes, symbol flag and synthetic flags must
// already be set, and FreeType must have its size, because the average width may have to load a
// glyph.
void FillMetrics(FontFace& f, const LOGFONTA& lf, int requestedWeight) {
  FT_Face face = f.face;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  int upem = f.unitsPerEm;
  // The OS/2 Windows ascent and descent define the cell; without them FreeType's values stand in.
  // FreeType's descender is negative below the baseline, hence the sign change.
  int winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
  int winDescent = os2 && os2->usWinAscent ? os2->usWinDescent : -face->descender;
  TEXTMETRICA& tm = f.metrics;
  // The ascent is rounded up, but an excess of less than 0.01 pixel does not add a row: 14.48
  // gives 15, while 14.005 gives 14.
  tm.tmAscent = LONG(std::ceil(double(winAscent) * f.ppem / upem - 0.01));
  tm.tmDescent = Scale(winDescent, f.ppem, upem);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The part of the cell beyond the em height: a 19 pixel cell at 16 pixels per em has 3. It is
  // held at zero for cells smaller than the em.
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - f.ppem);
  // How far the hhea line spacing exceeds the Windows cell. The hhea descender is negative, so
  // subtracting it adds its size. With 1854, -434 and gap 67 against a cell of 2288 units, 67
  // units remain, which is 1 pixel at 16 per em.
  int lineGap = hhea ? hhea->Line_Gap + hhea->Ascender - hhea->Descender - (winAscent + winDescent) : 0;
  tm.tmExternalLeading = std::max(0, Scale(lineGap, f.ppem, upem));
  if (os2 && os2->xAvgCharWidth > 0) {
    tm.tmAveCharWidth = std::max(1, Scale(os2->xAvgCharWidth, f.ppemX, upem));
  } else {
    tm.tmAveCharWidth = std::max(1, f.Advance('x'));
  }
  tm.tmMaxCharWidth = std::max(1, Scale(face->bbox.xMax - face->bbox.xMin, f.ppemX, upem));
  // With synthetic bold the file's own weight class is too light to describe what is drawn, so the
  // requested weight is reported.
  tm.tmWeight = f.boldSynthetic ? requestedWeight : (os2 ? os2->usWeightClass : FW_NORMAL);
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  bool fixed = FT_IS_FIXED_WIDTH(face);
  int family = FF_SWISS;
  if (fixed) {
    family = FF_MODERN;
  } else if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10) {
    // PANOSE family 2 is Latin text, and its serif styles 2 to 10 are the designs with serifs.
    family = FF_ROMAN;
  }
  // The "fixed pitch" bit is set for variable-pitch fonts, as Windows has it.
  tm.tmPitchAndFamily = BYTE(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = f.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  if (post) {
    // The post table measures upwards, so underlines below the baseline are negative there; here
    // the distance is positive downwards. The minimum of 1 keeps the line off the baseline: -217
    // units at 16 of 2048 gives 2.
    f.underlinePosition = std::max(1, Scale(-post->underlinePosition, f.ppem, upem));
    f.underlineThickness = std::max(1, Scale(post->underlineThickness, f.ppem, upem));
  } else {
    f.underlinePosition = std::max(1, tm.tmDescent / 2);
  }
  if (os2 && os2->yStrikeoutSize > 0) {
    f.strikeoutPosition = Scale(os2->yStrikeoutPosition, f.ppem, upem);
    f.strikeoutThickness = std::max(1, Scale(os2->yStrikeoutSize, f.ppem, upem));
  } else {
    f.strikeoutPosition = tm.tmAscent / 3;
  }
}

}  // namespace

FontFace::~FontFace() {
  // The face is null when FT_New_Face failed in RealizeLogFont.
  if (face) FT_Done_Face(face);
}

// Maps a byte in the ANSI code page, or in the symbol set, to a glyph index. Index 0 means the
// font has no glyph for it.
FT_UInt FontFace::Glyph(unsigned char code) const {
  if (symbol) {
    // Microsoft symbol charmaps place their characters at U+F000 plus the code, so 0x41 is looked
    // up as 0xF041.
    if (msSymbolCmap) return FT_Get_Char_Index(face, 0xF000 + code);
    char32_t u = SymbolToUnicode(code);
    return u ? FT_Get_Char_Index(face, u) : 0;
  }
  return FT_Get_Char_Index(face, UnicodeFromAnsi(code));
}

// Leaves the glyph in face->glyph, the one slot the face has. The next load overwrites it, so
// callers must take what they need first.
bool FontFace::LoadIndex(FT_UInt glyph, bool hinted) const {
  // Embedded bitmaps are refused because the slant, the emboldening and the outline output need an
  // outline.
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (hinted ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING);
  if (FT_Load_Glyph(face, glyph, flags) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
  if (italicSynthetic) {
    // The matrix is 16.16: 0x3800 is 0.21875, so a point 64 units above the baseline moves 14
    // units to the right while heights stay the same.
    FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  if (boldSynthetic) {
    // The strength is in 26.6 units, a 24th of the em but at least one pixel: 64 up to 24 pixels
    // per em, 128 at 48.
    FT_Outline_Embolden(&slot->outline, std::max(64, ppem * 64 / 24));
    // Emboldening the outline leaves the advance alone, so one pixel is added by hand to both
    // copies of it.
    slot->advance.x += 64;
    slot->metrics.horiAdvance += 64;
  }
  return true;
}

bool FontFace::Load(unsigned char code, bool hinted) const { return LoadIndex(Glyph(code), hinted); }

// Returns the pixel advance, rounded from 26.6 (600 becomes 9) and remembered per code. A glyph
// that fails to load is remembered as 0. The first call for a code also replaces the contents of
// the glyph slot.
int FontFace::Advance(unsigned char code) const {
  if (!known_[code]) {
    advances_[code] = Load(code) ? int((face->glyph->advance.x + 32) >> 6) : 0;
    known_[code] = true;
  }
  return advances_[code];
}

// Returns coverage of 0 to 255 per pixel, with no row padding. Above the kept size the result
// lives in scratch_, so the reference is good only until the next call on this font.
const GlyphBitmap& FontFace::Rendered(unsigned char code, bool mono) const {
  // Large sizes are rendered each time instead of kept: their bitmaps are big.
  constexpr int kLargestKept = 200;
  // Smooth bitmaps use entries 0 to 255 and mono ones 256 to 511, so both forms of a character can
  // be kept.
  auto& slot = ppem <= kLargestKept ? rendered_[size_t(code) + (mono ? 256 : 0)] : scratch_;
  if (slot && ppem <= kLargestKept) return *slot;
  // An empty bitmap goes in before loading, so a failure returns zero width and rows, and at kept
  // sizes is not tried again.
  slot = std::make_unique<GlyphBitmap>();
  if (!Load(code) || FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
    return *slot;
  const FT_Bitmap& bm = face->glyph->bitmap;
  GlyphBitmap& g = *slot;
  g.left = face->glyph->bitmap_left;
  g.top = face->glyph->bitmap_top;
  g.width = int(bm.width);
  g.rows = int(bm.rows);
  g.coverage.resize(size_t(g.width) * size_t(g.rows));
  for (int row = 0; row < g.rows; ++row) {
    // FreeType's pitch is signed and may differ from the width, so rows are stepped with signed
    // arithmetic.
    const uint8_t* line = bm.buffer + int64_t(row) * bm.pitch;
    for (int col = 0; col < g.width; ++col) {
      // Mono rows pack eight pixels to a byte, leftmost in the high bit: column 10 is bit 5 of
      // byte 1. The bit is widened to 0 or 255.
      g.coverage[size_t(row) * size_t(g.width) + size_t(col)] =
          bm.pixel_mode == FT_PIXEL_MODE_MONO ? uint8_t(((line[col >> 3] >> (7 - (col & 7))) & 1) * 255) : line[col];
    }
  }
  return g;
}

// Splits the advance so that A + B + C equals it; A and C go negative where the ink overhangs. A
// failed load gives zeros.
ABC FontFace::Abc(unsigned char code) const {
  ABC abc{0, 0, 0};
  if (!Load(code)) return abc;
  const FT_Glyph_Metrics& m = face->glyph->metrics;
  // Advance may reload the slot that m refers to, but with the same character, so m still
  // describes it.
  int advance = Advance(code);
  // The left edge rounds down and the right edge up, so the ink fits inside B. Bearing 70 and
  // width 500 give 1 and 9, so B is 8; an advance of 10 leaves C at 1.
  int left = int(m.horiBearingX >> 6);
  int right = int((m.horiBearingX + m.width + 63) >> 6);
  abc.abcA = left;
  abc.abcB = UINT(std::max(0, right - left));
  abc.abcC = advance - left - int(abc.abcB);
  return abc;
}

// Finds or builds the face for a font at a device height, where a negative height means em height
// and a positive one cell height. Returns null on failure, and failures are not cached, so the
// next call tries again.
std::shared_ptr<FontFace> RealizeLogFont(const LOGFONTA& lf, int deviceHeight) {
  // deviceHeight takes the place of lfHeight in the key. Escapement, orientation and the precision
  // fields are left out, so fonts that differ just in those share one face.
  CacheKey key{std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)),
               lf.lfWidth,
               lf.lfWeight,
               lf.lfItalic,
               lf.lfUnderline,
               lf.lfStrikeOut,
               lf.lfCharSet,
               lf.lfQuality,
               lf.lfPitchAndFamily,
               deviceHeight};
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  Resolved r;
  if (!Library() || !Resolve(lf, r)) return nullptr;
  auto f = std::make_shared<FontFace>();
  if (FT_New_Face(Library(), r.file.c_str(), r.index, &f->face) != 0) {
    f->face = nullptr;
    return nullptr;
  }
  FT_Face face = f->face;
  // Later divisions and scaling depend on a nonzero em size.
  f->unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
  f->family = r.family;
  f->style = r.style;
  char faceName[LF_FACESIZE + 1] = {};
  std::memcpy(faceName, lf.lfFaceName, LF_FACESIZE);
  f->symbol = lf.lfCharSet == SYMBOL_CHARSET || IsSymbolFace(faceName);
  // Glyph relies on this flag to choose between the U+F000 range and the translation through
  // Unicode, so it must match the charmap that is really selected.
  if (f->symbol) f->msSymbolCmap = FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0;
  if (!f->msSymbolCmap) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  int requestedWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : int(lf.lfWeight);
  // Bold is faked only when at least FW_SEMIBOLD is asked for and the match is lighter, as with
  // 700 asked and 400 found.
  f->boldSynthetic = requestedWeight >= FW_SEMIBOLD && r.weight < FW_SEMIBOLD;
  f->italicSynthetic = lf.lfItalic && !r.italic;
  f->underline = lf.lfUnderline != 0;
  f->strikeOut = lf.lfStrikeOut != 0;
  f->antialias = lf.lfQuality != NONANTIALIASED_QUALITY;
  // Negative heights give the em height, positive ones the cell height.
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  int cellUnits = os2 && os2->usWinAscent ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
  if (cellUnits <= 0) cellUnits = f->unitsPerEm;
  int height = deviceHeight == 0 ? kDefaultCellHeight : deviceHeight;
  // A cell height is converted to an em size through the font's proportions: 16 with a 2288 unit
  // cell and a 2048 unit em gives 14. A height of -16 is 16 pixels per em directly.
  f->ppem = height < 0 ? -height : std::max(1, int(std::lround(double(height) * f->unitsPerEm / cellUnits)));
  f->ppem = std::clamp(f->ppem, 1, 4096);
  f->ppemX = f->ppem;
  if (lf.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0) {
    // Chooses the horizontal size that brings the average character to lfWidth: width 8 with an
    // average of 1204 units in an em of 2048 gives 14. The height is not affected.
    f->ppemX = std::clamp(int(std::lround(double(lf.lfWidth) * f->unitsPerEm / os2->xAvgCharWidth)), 1, 4096);
  }
  // The size must be set before FillMetrics, whose fallback for the average width loads a glyph.
  if (FT_Set_Pixel_Sizes(face, FT_UInt(f->ppemX), FT_UInt(f->ppem)) != 0) return nullptr;
  FillMetrics(*f, lf, requestedWeight);
  // The cache is emptied whole once it has grown past 128 entries. Faces still in use survive
  // through the shared pointers their holders keep.
  if (cache.size() > 128) cache.clear();
  cache[key] = f;
  return f;
}

std::shared_ptr<FontFace> RealizeFont(const Dc& dc) {
  const Font* font = dc.state.font.get();
  if (!font) return nullptr;
  const LOGFONTA& lf = font->logFont;
  // The size is converted as a magnitude and the sign put back afterwards, because the sign tells
  // em height from cell height and is not a direction.
  int h = ToDeviceHeight(dc.state, std::abs(int(lf.lfHeight)));
  return RealizeLogFont(lf, lf.lfHeight < 0 ? -h : h);
}

}  // namespace win::gdi

using namespace win::gdi;
using win::AnsiFromUtf8;
using win::Utf8FromAnsi;

namespace {

// Runs f on the DC and its realised font with the GDI lock held, while local shared pointers keep
// both alive. The failure value has the type f returns. A bad DC sets the last error here; a font
// that cannot be realised just returns failure.
template <class F>
auto WithFont(HDC handle, decltype(std::declval<F>()(std::declval<Dc&>(), std::declval<FontFace&>())) failure, F f) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failure;
  }
  auto font = RealizeFont(*dc);
  if (!font) return failure;
  return f(*dc, *font);
}

// Outline points in 16.16 fixed point.
FIXED ToFixed(FT_Pos v26_6) {
  // Multiplying by 1024 adds the ten missing fraction bits: 96, which is 1.5, becomes 0x18000, so
  // value 1 and fract 0x8000.
  int32_t v = int32_t(v26_6) * 1024;  // 26.6 → 16.16
  FIXED f;
  // The shift rounds down, and the fraction is always added to the value: -0.5 is stored as -1
  // with fract 0x8000.
  f.value = SHORT(v >> 16);
  f.fract = WORD(v & 0xFFFF);
  return f;
}

// Collects FreeType outline callbacks into the byte layout GetGlyphOutline returns: for each
// contour a polygon header, then its curve records. Start opens a contour and closes the one
// before; Finish closes the last and hands over the buffer.
class OutlineWriter {
 public:
  explicit OutlineWriter(bool cubic) : cubic_(cubic) {}

  void Start(FT_Vector p) {
    Close();
    headerAt_ = bytes_.size();
    TTPOLYGONHEADER h{};
    h.dwType = TT_POLYGON_TYPE;
    h.pfxStart = Point(p);
    Append(&h, sizeof h);
    last_ = p;
    // Forgetting the last record keeps the first line of this contour from being added to a record
    // of the previous one.
    curveAt_ = SIZE_MAX;
  }
  void Line(FT_Vector p) { Curve(TT_PRIM_LINE, {p}); }
  // FreeType gives quadratic curves for TrueType fonts. They are kept for native output and raised
  // to cubics for Bezier output, which needs last_ as the starting point.
  void Conic(FT_Vector c, FT_Vector p) {
    if (!cubic_) {
      Curve(TT_PRIM_QSPLINE, {c, p});
      return;
    }
    // The cubic's control points lie two thirds of the way from each end to the quadratic one:
    // from 0 through 30 to 60 they fall at 20 and 40.
    FT_Vector c1{last_.x + 2 * (c.x - last_.x) / 3, last_.y + 2 * (c.y - last_.y) / 3};
    FT_Vector c2{p.x + 2 * (c.x - p.x) / 3, p.y + 2 * (c.y - p.y) / 3};
    Curve(TT_PRIM_CSPLINE, {c1, c2, p});
  }
  void Cubic(FT_Vector c1, FT_Vector c2, FT_Vector p) { Curve(TT_PRIM_CSPLINE, {c1, c2, p}); }
  std::vector<uint8_t> Finish() {
    Close();
    return std::move(bytes_);
  }

 private:
  POINTFX Point(FT_Vector p) { return POINTFX{ToFixed(p.x), ToFixed(p.y)}; }
  void Append(const void* data, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  // Appends points to the open contour. Splines get one record per curve, while a run of lines
  // extends one record.
  void Curve(WORD type, std::initializer_list<FT_Vector> points) {
    // Points that arrive before Start have no header to belong to and are dropped.
    if (headerAt_ == SIZE_MAX) return;
    if (type == TT_PRIM_LINE && curveAt_ != SIZE_MAX && lastType_ == TT_PRIM_LINE) {
      // Consecutive lines share one record.
      TTPOLYCURVE* c = reinterpret_cast<TTPOLYCURVE*>(bytes_.data() + curveAt_);
      // The count is raised before the point is appended, because appending may move the buffer
      // and leave c dangling. For the same reason records are remembered as offsets.
      ++c->cpfx;
    } else {
      curveAt_ = bytes_.size();
      // The fixed part of a curve record is the type and the point count, two words; the points
      // follow directly.
      WORD head[2] = {type, 0};
      Append(head, sizeof head);
      TTPOLYCURVE* c = reinterpret_cast<TTPOLYCURVE*>(bytes_.data() + curveAt_);
      c->cpfx = WORD(points.size());
      lastType_ = type;
      for (FT_Vector p : points) {
        POINTFX fx = Point(p);
        Append(&fx, sizeof fx);
      }
      last_ = *(points.end() - 1);
      return;
    }
    POINTFX fx = Point(*points.begin());
    Append(&fx, sizeof fx);
    last_ = *points.begin();
  }
  void Close() {
    if (headerAt_ == SIZE_MAX) return;
    // The size can be known only now; it covers the header and all its curve records. It goes to
    // the start of the header, where cb is.
    DWORD cb = DWORD(bytes_.size() - headerAt_);
    std::memcpy(bytes_.data() + headerAt_, &cb, sizeof cb);
    headerAt_ = SIZE_MAX;
  }

  bool cubic_;
  std::vector<uint8_t> bytes_;
  // SIZE_MAX means that no contour is open, which makes a second Close do nothing.
  size_t headerAt_ = SIZE_MAX;
  size_t curveAt_ = SIZE_MAX;
  WORD lastType_ = 0;
  // The current point, in FreeType's 26.6 units rather than the FIXED form that is written out.
  FT_Vector last_{0, 0};
};

// Lists the matching fonts, groups them by family in name order and passes them to proc. Returns
// proc's last value, 0 when it asks to stop or the listing fails, and 1 when nothing was there to
// report.
int EnumerateFamilies(const char* familyFilter, BYTE charset, FONTENUMPROCA proc, LPARAM param,
                      bool oneStylePerFamily) {
  if (!proc || !StartFontConfig()) return 0;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  std::string family = familyFilter && *familyFilter ? Utf8FromAnsi(familyFilter) : std::string();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return 0;
  struct Entry {
    std::string family, style;
    int weight;
    bool italic;
  };
  std::map<std::string, std::vector<Entry>> byFamily;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8 *fam = nullptr, *style = nullptr;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) != FcResultMatch) continue;
    FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style);
    FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
    std::string name = reinterpret_cast<const char*>(fam);
    // Names are copied into the map because the font set that owns them is destroyed before the
    // callbacks start.
    byFamily[name].push_back({name, style ? reinterpret_cast<const char*>(style) : "Regular",
                              FcWeightToOpenType(weight), slant != FC_SLANT_ROMAN});
  }
  FcFontSetDestroy(set);
  int result = 1;
  for (auto& [name, entries] : byFamily) {
    std::string ansiName = AnsiFromUtf8(name);
    // Names that do not fit lfFaceName with its terminator are skipped, as a cut name could not be
    // used to ask for the font again.
    if (ansiName.size() >= LF_FACESIZE) continue;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      // Upright styles come before italic ones, and lighter before heavier.
      return std::tie(a.italic, a.weight) < std::tie(b.italic, b.weight);
    });
    // The regular style first, as the family's representative.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      // Comparing the flags with > puts true first; the stable sort leaves the order of the other
      // styles as it was.
      return (!a.italic && a.weight == FW_NORMAL) > (!b.italic && b.weight == FW_NORMAL);
    });
    for (const Entry& e : entries) {
      ENUMLOGFONTEXA elf{};
      LOGFONTA& lf = elf.elfLogFont;
      // The structure starts zeroed, so copying one byte less than the array holds leaves a
      // terminator.
      std::strncpy(lf.lfFaceName, ansiName.c_str(), LF_FACESIZE - 1);
      lf.lfWeight = e.weight;
      lf.lfItalic = e.italic;
      lf.lfCharSet = charset == DEFAULT_CHARSET ? ANSI_CHARSET : charset;
      lf.lfOutPrecision = OUT_STROKE_PRECIS;
      lf.lfClipPrecision = CLIP_STROKE_PRECIS;
      lf.lfQuality = DRAFT_QUALITY;
      lf.lfHeight = kDefaultCellHeight;
      std::string full = AnsiFromUtf8(e.style == "Regular" ? name : name + " " + e.style);
      std::strncpy(reinterpret_cast<char*>(elf.elfFullName), full.c_str(), LF_FULLFACESIZE - 1);
      std::strncpy(reinterpret_cast<char*>(elf.elfStyle), AnsiFromUtf8(e.style).c_str(), LF_FACESIZE - 1);
      std::strncpy(reinterpret_cast<char*>(elf.elfScript), "Western", LF_FACESIZE - 1);
      NEWTEXTMETRICEXA ntm{};
      // Each style is really opened at the default height, since the metrics handed to proc come
      // from the face. A style that cannot be opened is passed over.
      auto face = RealizeLogFont(lf, kDefaultCellHeight);
      if (!face) continue;
      std::memcpy(&ntm.ntmTm, &face->metrics, sizeof(TEXTMETRICA));
      // TMPF_FIXED_PITCH set means variable pitch, so the test reads the other way round from its
      // name.
      lf.lfPitchAndFamily = BYTE(((face->metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) |
                                 (face->metrics.tmPitchAndFamily & 0xF0));
      ntm.ntmTm.ntmFlags = (e.italic ? NTM_ITALIC : 0) | (e.weight >= FW_BOLD ? NTM_BOLD : 0) |
                           (!e.italic && e.weight < FW_BOLD ? NTM_REGULAR : 0);
      ntm.ntmTm.ntmSizeEM = UINT(face->unitsPerEm);
      ntm.ntmTm.ntmCellHeight = UINT(face->metrics.tmHeight);
      ntm.ntmTm.ntmAvgWidth = UINT(face->metrics.tmAveCharWidth);
      ntm.ntmFontSig.fsCsb[0] = 1;  // Latin 1
      result = proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&ntm), TRUETYPE_FONTTYPE, param);
      if (!result) return 0;
      // Reached only after a style was reported, so a family whose first style failed to open is
      // still represented by the next one.
      if (oneStylePerFamily) break;
    }
  }
  return result;
}

}  // namespace

// Stores the request alone. Matching and loading wait until the font is used, so an unknown face
// does not fail here.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  f->logFont = *lf;
  // Ends the name by force in case the caller filled the whole array.
  f->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  return HFONT(Register(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA lf{height,
              width,
              escapement,
              orientation,
              weight,
              BYTE(italic),
              BYTE(underline),
              BYTE(strikeOut),
              BYTE(charSet),
              BYTE(outPrecision),
              BYTE(clipPrecision),
              BYTE(quality),
              BYTE(pitchAndFamily),
              {}};
  // A null name leaves lfFaceName empty, and FamilyFor then decides from pitch and family.
  if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  if (!metrics) return FALSE;
  return WithFont(dc, BOOL(FALSE), [&](Dc& d, FontFace& f) -> BOOL {
    *metrics = f.metrics;
    const DcState& s = d.state;
    // The face is cached and holds device pixels, so the conversion to this DC's logical units is
    // made on the caller's copy.
    metrics->tmHeight = ToLogicalHeight(s, f.metrics.tmHeight);
    metrics->tmAscent = ToLogicalHeight(s, f.metrics.tmAscent);
    metrics->tmDescent = ToLogicalHeight(s, f.metrics.tmDescent);
    metrics->tmInternalLeading = ToLogicalHeight(s, f.metrics.tmInternalLeading);
    metrics->tmExternalLeading = ToLogicalHeight(s, f.metrics.tmExternalLeading);
    metrics->tmAveCharWidth = ToLogicalWidth(s, f.metrics.tmAveCharWidth);
    metrics->tmMaxCharWidth = ToLogicalWidth(s, f.metrics.tmMaxCharWidth);
    return TRUE;
  });
}

int GetTextFaceA(HDC handle, int size, LPSTR faceName) {
  ZYL_GDI_LOCK;
  auto dc = FindDc(handle);
  if (!dc || !dc->state.font) return 0;
  // The face asked for, as Windows answers with a substituted face's requested name.
  const char* name = dc->state.font->logFont.lfFaceName;
  int length = int(strnlen(name, LF_FACESIZE));
  // Without a buffer the answer is the size needed, terminator included; with one it is the number
  // of characters copied, terminator excluded.
  if (!faceName) return length + 1;
  if (size <= 0) return 0;
  // One place is reserved for the terminator: size 5 with Arial copies four characters.
  int n = std::min(length, size - 1);
  std::memcpy(faceName, name, size_t(n));
  faceName[n] = 0;
  return n;
}

BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, LPINT widths) {
  // The range includes both ends, and FontFace handles single-byte codes, so last may not exceed
  // 0xFF. The caller must provide last - first + 1 entries.
  if (!widths || first > last || last > 0xFF) return FALSE;
  return WithFont(dc, BOOL(FALSE), [&](Dc& d, FontFace& f) -> BOOL {
    for (UINT c = first; c <= last; ++c) widths[c - first] = ToLogicalWidth(d.state, f.Advance((unsigned char)c));
    return TRUE;
  });
}

BOOL GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths) { return GetCharWidth32A(dc, first, last, widths); }

BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, LPABC widths) {
  if (!widths || first > last || last > 0xFF) return FALSE;
  return WithFont(dc, BOOL(FALSE), [&](Dc& d, FontFace& f) -> BOOL {
    for (UINT c = first; c <= last; ++c) {
      ABC abc = f.Abc((unsigned char)c);
      // A and C can be negative, so their magnitude is converted and the sign restored. Abc has
      // already held B at zero or more.
      abc.abcA = ToLogicalWidth(d.state, std::abs(abc.abcA)) * (abc.abcA < 0 ? -1 : 1);
      abc.abcB = UINT(ToLogicalWidth(d.state, int(abc.abcB)));
      abc.abcC = ToLogicalWidth(d.state, std::abs(abc.abcC)) * (abc.abcC < 0 ? -1 : 1);
      widths[c - first] = abc;
    }
    return TRUE;
  });
}

namespace {

// Font tables store numbers high byte first whatever the host: bytes 1 and 2 make 258.
uint16_t BigEndian16(const FT_Byte* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The glyph pairs of the face's 'kern' table (Microsoft version 0, every format-0
// subtable), or false when the face has no such table for them to come from. The
// table only names candidates: FreeType still gives every amount.
bool KernTablePairs(FT_Face face, std::vector<std::pair<FT_UInt, FT_UInt>>& pairs) {
  FT_ULong length = 0;
  // With no buffer FreeType reports just the table's length. Four bytes are needed for the version
  // and the subtable count.
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4) return false;
  std::vector<FT_Byte> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return false;
  if (BigEndian16(&table[0]) != 0) return false;
  const unsigned subtables = BigEndian16(&table[2]);
  size_t at = 4;
  for (unsigned i = 0; i < subtables; ++i) {
    // The six-byte subtable header must lie inside the table before its fields are read.
    if (at + 6 > length) return false;
    const size_t size = BigEndian16(&table[at + 2]);
    const unsigned format = table[at + 4];
    if (size < 6 || at + size > length) return false;
    // Pairs from another format cannot be listed here, so the whole result is refused and the
    // caller asks about every pair. Pairs gathered so far stay in the vector, which the caller
    // ignores on false.
    if (format != 0) return false;
    // Too short for the 14 bytes of headers that come before format-0 pairs, so there is nothing
    // to read.
    if (size < 14) {
      at += size;
      continue;
    }
    const size_t count = BigEndian16(&table[at + 6]);
    const size_t first = at + 14;
    // A subtable longer than 64 KiB wraps its length; the pair count still holds.
    const size_t end = std::min<size_t>(first + 6 * count, length);
    // Each entry is six bytes: left glyph, right glyph and an amount that is not used here.
    for (size_t p = first; p + 6 <= end; p += 6) pairs.emplace_back(BigEndian16(&table[p]), BigEndian16(&table[p + 2]));
    // When the length has wrapped, the pairs end beyond it: 11000 pairs take 66014 bytes but store
    // 478, so the larger position is the real end.
    at = std::max(at + size, end);
  }
  return true;
}

}  // namespace

// Reports pairs ordered by left code, then right code, leaving out those that round to zero
// pixels. A null pairs pointer returns the total; otherwise at most count are copied.
DWORD GetKerningPairsA(HDC dc, DWORD count, LPKERNINGPAIR pairs) {
  return WithFont(dc, DWORD(0), [&](Dc& d, FontFace& f) -> DWORD {
    if (!FT_HAS_KERNING(f.face)) return 0;
    std::vector<KERNINGPAIR> found;
    FT_UInt glyphs[256];
    // Control codes are given glyph 0, the mark for a missing glyph, and the loops below pass over
    // it.
    for (int c = 0; c < 256; ++c) glyphs[c] = c >= 0x20 ? f.Glyph((unsigned char)c) : 0;
    // The code pairs to ask about, in order: every pair, or only those whose glyphs
    // the kern table lists (the others have no kerning).
    std::vector<bool> asked(256 * 256, true);
    std::vector<std::pair<FT_UInt, FT_UInt>> listed;
    if (KernTablePairs(f.face, listed)) {
      std::fill(asked.begin(), asked.end(), false);
      // Several codes may share one glyph, so a listed glyph pair can stand for more than one pair
      // of codes.
      std::multimap<FT_UInt, int> codes;
      for (int c = 0x20; c < 256; ++c)
        if (glyphs[c]) codes.emplace(glyphs[c], c);
      for (const auto& [left, right] : listed) {
        const auto lefts = codes.equal_range(left);
        if (lefts.first == lefts.second) continue;
        const auto rights = codes.equal_range(right);
        for (auto a = lefts.first; a != lefts.second; ++a)
          for (auto b = rights.first; b != rights.second; ++b) asked[a->second * 256 + b->second] = true;
      }
    }
    for (int a = 0x20; a < 256; ++a) {
      if (!glyphs[a]) continue;
      for (int b = 0x20; b < 256; ++b) {
        if (!glyphs[b] || !asked[a * 256 + b]) continue;
        FT_Vector k;
        if (FT_Get_Kerning(f.face, glyphs[a], glyphs[b], FT_KERNING_DEFAULT, &k) != 0 || k.x == 0) continue;
        // 26.6 rounded to whole pixels alike on both sides of zero: -40 becomes -1, while 20 and
        // -20 become 0 and are dropped.
        int amount = int(k.x >= 0 ? (k.x + 32) >> 6 : -((-k.x + 32) >> 6));
        if (amount == 0) continue;
        int logical = ToLogicalWidth(d.state, std::abs(amount)) * (amount < 0 ? -1 : 1);
        found.push_back({WORD(a), WORD(b), logical});
      }
    }
    if (!pairs) return DWORD(found.size());
    DWORD n = std::min<DWORD>(count, DWORD(found.size()));
    std::copy(found.begin(), found.begin() + n, pairs);
    return n;
  });
}

// A null otm asks for the size needed, and a buffer that is too small returns 0 with nothing
// written. The four names follow the structure in the same buffer, so callers allocate by the
// returned size.
UINT GetOutlineTextMetricsA(HDC dc, UINT size, LPOUTLINETEXTMETRICA otm) {
  return WithFont(dc, UINT(0), [&](Dc&, FontFace& f) -> UINT {
    std::string family = AnsiFromUtf8(f.family), style = AnsiFromUtf8(f.style);
    std::string full = style == "Regular" || style.empty() ? family : family + " " + style;
    size_t needed =
        sizeof(OUTLINETEXTMETRICA) + family.size() + 1 + full.size() + 1 + style.size() + 1 + full.size() + 1;
    if (!otm) return UINT(needed);
    if (size < needed) return 0;
    // Clears the names' area too, and leaves fields whose font table is absent at zero.
    std::memset(otm, 0, needed);
    FT_Face face = f.face;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const TT_Postscript* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    int upem = f.unitsPerEm, ppem = f.ppem;
    otm->otmSize = UINT(needed);
    otm->otmTextMetrics = f.metrics;
    if (os2) std::memcpy(&otm->otmPanoseNumber, os2->panose, sizeof(PANOSE));
    otm->otmfsSelection = os2 ? os2->fsSelection : 0;
    otm->otmfsType = os2 ? os2->fsType : 0;
    otm->otmsCharSlopeRise = hhea ? hhea->caret_Slope_Rise : 1;
    otm->otmsCharSlopeRun = hhea ? hhea->caret_Slope_Run : 0;
    // The table holds degrees in 16.16 and the field wants tenths: -12 degrees becomes -120.
    otm->otmItalicAngle = post ? int(post->italicAngle >> 16) * 10 : 0;
    otm->otmEMSquare = UINT(upem);
    otm->otmAscent = Scale(os2 ? os2->sTypoAscender : face->ascender, ppem, upem);
    otm->otmDescent = Scale(os2 ? os2->sTypoDescender : face->descender, ppem, upem);
    otm->otmLineGap = UINT(std::max(0, Scale(os2 ? os2->sTypoLineGap : 0, ppem, upem)));
    // Cap height and x-height exist in the OS/2 table from version 2 on. The floor of zero keeps a
    // negative value from wrapping in the unsigned field.
    otm->otmsCapEmHeight = UINT(std::max(0, Scale(os2 && os2->version >= 2 ? os2->sCapHeight : 0, ppem, upem)));
    otm->otmsXHeight = UINT(std::max(0, Scale(os2 && os2->version >= 2 ? os2->sxHeight : 0, ppem, upem)));
    otm->otmrcFontBox = {Scale(face->bbox.xMin, ppem, upem), Scale(face->bbox.yMax, ppem, upem),
                         Scale(face->bbox.xMax, ppem, upem), Scale(face->bbox.yMin, ppem, upem)};
    otm->otmMacAscent = Scale(hhea ? hhea->Ascender : face->ascender, ppem, upem);
    otm->otmMacDescent = Scale(hhea ? hhea->Descender : face->descender, ppem, upem);
    otm->otmMacLineGap = UINT(std::max(0, Scale(hhea ? hhea->Line_Gap : 0, ppem, upem)));
    otm->otmusMinimumPPEM = 9;
    if (os2) {
      otm->otmptSubscriptSize = {Scale(os2->ySubscriptXSize, ppem, upem), Scale(os2->ySubscriptYSize, ppem, upem)};
      otm->otmptSubscriptOffset = {Scale(os2->ySubscriptXOffset, ppem, upem),
                                   Scale(os2->ySubscriptYOffset, ppem, upem)};
      otm->otmptSuperscriptSize = {Scale(os2->ySuperscriptXSize, ppem, upem),
                                   Scale(os2->ySuperscriptYSize, ppem, upem)};
      otm->otmptSuperscriptOffset = {Scale(os2->ySuperscriptXOffset, ppem, upem),
                                     Scale(os2->ySuperscriptYOffset, ppem, upem)};
    }
    otm->otmsStrikeoutSize = UINT(f.strikeoutThickness);
    otm->otmsStrikeoutPosition = f.strikeoutPosition;
    otm->otmsUnderscoreSize = f.underlineThickness;
    // FontFace keeps the distance below the baseline as positive; here below is negative.
    otm->otmsUnderscorePosition = -f.underlinePosition;
    char* base = reinterpret_cast<char*>(otm);
    size_t at = sizeof(OUTLINETEXTMETRICA);
    // Appends a string with its terminator and returns its byte offset from the start of the
    // structure, which is what the pointer-typed name fields hold. The first offset is
    // sizeof(OUTLINETEXTMETRICA).
    auto put = [&](const std::string& text) {
      std::memcpy(base + at, text.c_str(), text.size() + 1);
      PSTR offset = reinterpret_cast<PSTR>(at);
      at += text.size() + 1;
      return offset;
    };
    otm->otmpFamilyName = put(family);
    otm->otmpFaceName = put(full);
    otm->otmpStyleName = put(style);
    otm->otmpFullName = put(full);
    return UINT(needed);
  });
}

// Loads a glyph, applies the caller's matrix, fills the metrics and then produces an outline or a
// bitmap. A null buffer returns the byte count, so callers can ask for the size first; the metrics
// are filled in that case too.
DWORD GetGlyphOutlineA(HDC dc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  return WithFont(dc, DWORD(GDI_ERROR), [&](Dc&, FontFace& f) -> DWORD {
    if (!metrics || !matrix) return GDI_ERROR;
    bool hinted = !(format & GGO_UNHINTED);
    // The index and hinting bits modify the request; with them removed, kind is the plain output
    // format.
    UINT kind = format & ~UINT(GGO_GLYPH_INDEX | GGO_UNHINTED);
    bool ok = (format & GGO_GLYPH_INDEX) ? f.LoadIndex(character, hinted)
                                         : character <= 0xFF && f.Load((unsigned char)character, hinted);
    if (!ok || f.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return GDI_ERROR;
    FT_GlyphSlot slot = f.face->glyph;
    auto fixed = [](const FIXED& v) { return FT_Fixed(int32_t(v.value) * 65536 + v.fract); };
    // FT_Matrix is listed as xx, xy, yx, yy, and eM21 is the share of y that goes into x, so the
    // middle two swap places.
    FT_Matrix m{fixed(matrix->eM11), fixed(matrix->eM21), fixed(matrix->eM12), fixed(matrix->eM22)};
    FT_Outline_Transform(&slot->outline, &m);
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The box grows outward to whole pixels: 70 to 500 becomes 64 to 512, which is 7 pixels wide.
    box.xMin &= ~63;
    box.yMin &= ~63;
    box.xMax = (box.xMax + 63) & ~63;
    box.yMax = (box.yMax + 63) & ~63;
    int width = int((box.xMax - box.xMin) >> 6), height = int((box.yMax - box.yMin) >> 6);
    // The advance goes through the same matrix, so a rotated glyph also gets a vertical step.
    FT_Vector advance{slot->advance.x, 0};
    FT_Vector_Transform(&advance, &m);
    // A blank glyph such as a space still reports a box of one by one.
    metrics->gmBlackBoxX = UINT(std::max(1, width));
    metrics->gmBlackBoxY = UINT(std::max(1, height));
    metrics->gmptGlyphOrigin = {LONG(box.xMin >> 6), LONG(box.yMax >> 6)};
    metrics->gmCellIncX = SHORT((advance.x + 32) >> 6);
    metrics->gmCellIncY = SHORT((advance.y + 32) >> 6);
    if (kind == GGO_METRICS) return 0;
    std::vector<uint8_t> out;
    if (kind == GGO_NATIVE || kind == GGO_BEZIER) {
      OutlineWriter writer(kind == GGO_BEZIER);
      // Zeroing also clears shift and delta, so the points arrive unscaled. The callbacks are
      // plain function pointers and get the writer through the user argument; returning 0 lets the
      // walk go on.
      FT_Outline_Funcs funcs{};
      funcs.move_to = [](const FT_Vector* p, void* u) {
        static_cast<OutlineWriter*>(u)->Start(*p);
        return 0;
      };
      funcs.line_to = [](const FT_Vector* p, void* u) {
        static_cast<OutlineWriter*>(u)->Line(*p);
        return 0;
      };
      funcs.conic_to = [](const FT_Vector* c, const FT_Vector* p, void* u) {
        static_cast<OutlineWriter*>(u)->Conic(*c, *p);
        return 0;
      };
      funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
        static_cast<OutlineWriter*>(u)->Cubic(*c1, *c2, *p);
        return 0;
      };
      FT_Outline_Decompose(&slot->outline, &funcs, &writer);
      out = writer.Finish();
    } else if (kind == GGO_BITMAP || (kind >= GGO_GRAY2_BITMAP && kind <= GGO_GRAY8_BITMAP)) {
      bool mono = kind == GGO_BITMAP;
      // Rendering starts at the bitmap's lower left corner, so the box is moved to the origin
      // first.
      FT_Outline_Translate(&slot->outline, -box.xMin, -box.yMin);
      int w = std::max(1, width), h = std::max(1, height);
      // Rows are padded to four bytes: ten pixels take 4 bytes in mono and 12 in grey.
      int pitch = mono ? ((w + 31) / 32) * 4 : (w + 3) & ~3;
      std::vector<uint8_t> pixels(size_t(pitch) * size_t(h), 0);
      FT_Bitmap bm{};
      bm.rows = unsigned(h);
      bm.width = unsigned(w);
      // A positive pitch tells FreeType that the first row in memory is the top one.
      bm.pitch = pitch;
      bm.buffer = pixels.data();
      bm.num_grays = mono ? 2 : 256;
      bm.pixel_mode = mono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
      FT_Outline_Get_Bitmap(Library(), &slot->outline, &bm);
      if (!mono) {
        // Levels 0..4, 0..16 or 0..64 as the format asks.
        int levels = kind == GGO_GRAY2_BITMAP ? 4 : kind == GGO_GRAY4_BITMAP ? 16 : 64;
        // Scales 0..255 to the levels with rounding: with 16 levels, 255 gives 16 and 128 gives 8.
        for (auto& v : pixels) v = uint8_t((v * levels + 127) / 255);
      }
      out = std::move(pixels);
    } else {
      return GDI_ERROR;
    }
    if (!buffer) return DWORD(out.size());
    if (size < out.size()) return GDI_ERROR;
    std::memcpy(buffer, out.data(), out.size());
    return DWORD(out.size());
  });
}

int EnumFontFamiliesExA(HDC, LPLOGFONTA font, FONTENUMPROCA proc, LPARAM param, DWORD) {
  ZYL_GDI_LOCK;
  if (!font) return 0;
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, font->lfFaceName, LF_FACESIZE);
  // An empty name lists every family once by a representative style; a given name lists all the
  // styles of that family. The lock stays held while proc runs.
  return EnumerateFamilies(face, font->lfCharSet, proc, param, face[0] == 0);
}

int EnumFontFamiliesA(HDC, LPCSTR family, FONTENUMPROCA proc, LPARAM param) {
  ZYL_GDI_LOCK;
  // A null or empty family means one style for each family, as in the Ex form, but the character
  // set reported is ANSI.
  return EnumerateFamilies(family, ANSI_CHARSET, proc, param, !family || !*family);
}

int EnumFontsA(HDC dc, LPCSTR face, FONTENUMPROCA proc, LPARAM param) {
  return EnumFontFamiliesA(dc, face, proc, param);
}
