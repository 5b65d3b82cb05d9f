// Fonts and text: metrics against FreeType, the symbol charset, DrawText layout.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "gdi_test_support.h"

using gdi_test::DibDc;

namespace {

// A negative height asks for an em size and a positive one for a cell height. The zeroed structure
// and the limit of LF_FACESIZE - 1 keep the name terminated, and a longer name is cut. The caller
// owns the font and must select it out of every DC before deleting it.
HFONT Font(const char* face, int height, int charset = ANSI_CHARSET, int weight = FW_NORMAL) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = BYTE(charset);
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// The file fontconfig gives for a family, looked up independently of the drawing area.
std::string FontFile(const char* family) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  // FcFontMatch expects a pattern that has gone through both substitutions. It returns the nearest
  // font there is, so a non-empty path does not prove that the family itself is installed.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(nullptr, p, &r);
  FcChar8* file = nullptr;
  std::string out;
  // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
  if (m && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) out = reinterpret_cast<char*>(file);
  if (m) FcPatternDestroy(m);
  FcPatternDestroy(p);
  return out;
}

// Hinted whole-pixel advances as FreeType gives them at a pixel size.
int FreeTypeWidth(const std::string& file, int ppem, const std::u32string& text) {
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  EXPECT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem));
  int width = 0;
  for (char32_t c : text) {
    // Embedded bitmaps are skipped so that the advance comes from the hinted outline.
    FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    // Advances are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel. An
    // advance of 600 gives 632 >> 6 = 9. Each glyph is rounded before it is added, because GDI
    // places characters on whole pixels.
    width += int((face->glyph->advance.x + 32) >> 6);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return width;
}

// Bounds are inclusive and start inverted, so the first pixel found sets all four. Check Any()
// before using them: with no ink, left and top are still 1 << 30.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Any() const { return right >= 0; }
};

// Whatever differs from the background counts, grey edge pixels and an opaque text cell included.
// The surface must have been filled with exactly this colour, and text is usually drawn in
// transparent mode first.
Ink InkOf(const DibDc& dc, int width, int height, COLORREF background) {
  Ink ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (dc.At(x, y) != background) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

}  // namespace

// Catches fractional or unhinted advances, and heights not taken as em heights.
TEST(Text, ExtentsEqualFreeTypeAdvancesForDejaVuSans) {
  std::string file = FontFile("DejaVu Sans");
  ASSERT_FALSE(file.empty());
  DibDc dc(4, 4, 24);
  const char* sample = "Hamburgefonstiv 0123 WAVE";
  // This widens byte by byte, which gives the right code points only because the sample is plain
  // ASCII.
  std::u32string wide(sample, sample + std::strlen(sample));
  for (int ppem : {8, 11, 13, 16, 24, 37}) {
    HFONT font = Font("DejaVu Sans", -ppem);
    HGDIOBJ old = SelectObject(dc.dc(), font);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc.dc(), sample, int(std::strlen(sample)), &size));
    EXPECT_EQ(size.cx, FreeTypeWidth(file, ppem, wide)) << ppem;
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(dc.dc(), &tm));
    EXPECT_EQ(size.cy, tm.tmHeight);
    // The cell height is the em height plus the internal leading, so taking the leading away must
    // give back the size asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, ppem) << "negative heights are em heights";
    int widths[3];
    // The range is inclusive, so 'H' to 'J' needs all three entries of the array.
    ASSERT_TRUE(GetCharWidth32A(dc.dc(), 'H', 'J', widths));
    EXPECT_EQ(widths[0], FreeTypeWidth(file, ppem, U"H"));
    ABC abc{};
    ASSERT_TRUE(GetCharABCWidthsA(dc.dc(), 'W', 'W', &abc));
    // The advance is the sum of the three parts. A and C may be negative, while B is unsigned and
    // is cast so that the sum stays signed.
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, FreeTypeWidth(file, ppem, U"W"));
    SelectObject(dc.dc(), old);
    DeleteObject(font);
  }
  // A positive height is the cell height.
  HFONT cell = Font("DejaVu Sans", 20);
  SelectObject(dc.dc(), cell);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.dc(), &tm);
  EXPECT_NEAR(tm.tmHeight, 20, 1);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(cell);
}

// Catches kerning pairs lost or made up: every pair of codes that FreeType kerns at
// the size, with its amount in whole pixels, in code order.
TEST(Text, KerningPairsAreFreeTypesForEveryPairOfCodes) {
  for (const char* family : {"DejaVu Serif", "Liberation Serif"}) {
    const std::string file = FontFile(family);
    ASSERT_FALSE(file.empty()) << family;
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, file.c_str(), 0, &face), 0);
    const int ppem = 40;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(ppem));
    // Codes whose Windows-1252 character is the same Unicode one.
    std::vector<int> codes;
    // Codes 0x80 to 0x9F are left out because Windows-1252 puts other characters there, such as
    // the euro sign at 0x80, and the code could not be handed to FreeType as it is.
    for (int c = 0x20; c < 0x7F; ++c) codes.push_back(c);
    for (int c = 0xA0; c < 0x100; ++c) codes.push_back(c);
    std::vector<std::tuple<int, int, int>> expected;
    for (int a : codes)
      for (int b : codes) {
        FT_Vector k{};
        const FT_UInt ga = FT_Get_Char_Index(face, FT_ULong(a)), gb = FT_Get_Char_Index(face, FT_ULong(b));
        // Glyph index 0 means the font lacks the character, and such pairs are passed over.
        if (!ga || !gb || FT_Get_Kerning(face, ga, gb, FT_KERNING_DEFAULT, &k) != 0) continue;
        // Rounds halves away from zero on both sides. For -32, half a pixel, it gives -1, where a
        // plain (k.x + 32) >> 6 would give 0 and treat negative and positive kerning differently.
        const int amount = int(k.x >= 0 ? (k.x + 32) >> 6 : -((-k.x + 32) >> 6));
        if (amount != 0) expected.emplace_back(a, b, amount);
      }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // If both lists were empty they would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty()) << family << " kerns nothing";

    DibDc dc(4, 4, 24);
    HFONT font = Font(family, -ppem);
    HGDIOBJ old = SelectObject(dc.dc(), font);
    // The first call, without a buffer, returns the number of pairs; the second fills them in and
    // the vector is cut to what was really written.
    std::vector<KERNINGPAIR> pairs(GetKerningPairsA(dc.dc(), 0, nullptr));
    pairs.resize(GetKerningPairsA(dc.dc(), DWORD(pairs.size()), pairs.data()));
    SelectObject(dc.dc(), old);
    DeleteObject(font);
    std::vector<std::tuple<int, int, int>> got;
    // Pairs with a code outside the compared set are dropped, but the order is kept. The
    // comparison is by position, so the pairs must come sorted by first and then second code, as
    // the nested loops above produce them.
    for (const KERNINGPAIR& pair : pairs)
      if (std::find(codes.begin(), codes.end(), pair.wFirst) != codes.end() &&
          std::find(codes.begin(), codes.end(), pair.wSecond) != codes.end())
        got.emplace_back(pair.wFirst, pair.wSecond, pair.iKernAmount);
    EXPECT_EQ(got, expected) << family;
  }
}

// Symbol-charset text is symbol-encoded: 'a' is alpha, 0xA5 infinity.
TEST(Text, SymbolCharsetMapsToTheSymbolGlyphs) {
  // The expected widths come from DejaVu Sans, so this test relies on that font supplying the
  // glyphs for the Symbol face.
  std::string file = FontFile("DejaVu Sans");
  DibDc dc(40, 30, 24);
  HFONT symbol = Font("Symbol", -20, SYMBOL_CHARSET);
  SelectObject(dc.dc(), symbol);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.dc(), &tm);
  EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
  SIZE alpha{}, infinity{};
  GetTextExtentPoint32A(dc.dc(), "a", 1, &alpha);
  GetTextExtentPoint32A(dc.dc(), "\xA5", 1, &infinity);
  // The font was made with height -20, an em of 20 pixels, so FreeType is asked for the same size.
  EXPECT_EQ(alpha.cx, FreeTypeWidth(file, 20, U"\u03B1"));
  EXPECT_EQ(infinity.cx, FreeTypeWidth(file, 20, U"\u221E"));
  dc.Fill(RGB(255, 255, 255));
  // In opaque mode the cell background could pass for ink; here only the glyph itself can change
  // the white surface.
  SetBkMode(dc.dc(), TRANSPARENT);
  TextOutA(dc.dc(), 2, 2, "a", 1);
  EXPECT_TRUE(InkOf(dc, 40, 30, RGB(255, 255, 255)).Any());
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(symbol);
}

// Windows faces resolve to their metric twins.
TEST(Text, WindowsFacesUseSubstitutes) {
  DibDc dc(4, 4, 24);
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases) {
    HFONT f = Font(c.face, -16);
    SelectObject(dc.dc(), f);
    // With no buffer the call returns the size needed. It is more than the structure alone,
    // because the name strings follow it in the same block.
    UINT size = GetOutlineTextMetricsA(dc.dc(), 0, nullptr);
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRICA));
    std::vector<uint8_t> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
    ASSERT_EQ(GetOutlineTextMetricsA(dc.dc(), size, otm), size);
    // Despite its pointer type, otmpFamilyName holds a byte offset from the start of the
    // structure, so it is added to the buffer's address. It names the substitute, while
    // GetTextFace below still reports the face that was asked for.
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data()) + reinterpret_cast<uintptr_t>(otm->otmpFamilyName),
                 c.family);
    char face[LF_FACESIZE];
    GetTextFaceA(dc.dc(), LF_FACESIZE, face);
    EXPECT_STREQ(face, c.face);
    SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
  }
}

TEST(DrawText, WordBreakCalcRectAndPrefixes) {
  DibDc dc(200, 200, 24);
  HFONT font = Font("DejaVu Sans", -12);
  SelectObject(dc.dc(), font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.dc(), &tm);
  SIZE word{};
  GetTextExtentPoint32A(dc.dc(), "alpha beta", 10, &word);
  // Two pixels wider than "alpha beta", so two words fit on a line and a third must wrap.
  RECT r{0, 0, word.cx + 2, 0};
  // DT_CALCRECT only measures: it draws nothing and changes the rectangle, which is why height and
  // width are read back from r.
  int h = DrawTextA(dc.dc(), "alpha beta alpha beta", -1, &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(h, 2 * tm.tmHeight) << "two lines of \"alpha beta\"";
  EXPECT_EQ(r.bottom, 2 * tm.tmHeight);
  EXPECT_LE(r.right, word.cx + 2);
  RECT one{0, 0, 500, 0};
  // A carriage return with its line feed is one break, so the text has three lines, not four.
  DrawTextA(dc.dc(), "line one\r\nline two\nthree", -1, &one, DT_CALCRECT);
  EXPECT_EQ(one.bottom, 3 * tm.tmHeight);
  // DT_SINGLELINE ignores the line feed as a break, so the same rectangle must shrink from three
  // lines to one, here with the external leading added.
  DrawTextA(dc.dc(), "a\nb", -1, &one, DT_CALCRECT | DT_SINGLELINE | DT_EXTERNALLEADING);
  EXPECT_EQ(one.bottom, tm.tmHeight + tm.tmExternalLeading);
  SIZE file{}, amp{};
  GetTextExtentPoint32A(dc.dc(), "File", 4, &file);
  GetTextExtentPoint32A(dc.dc(), "&File", 5, &amp);
  RECT p{0, 0, 500, 0};
  DrawTextA(dc.dc(), "&File", -1, &p, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(p.right, file.cx) << "the prefix is not shown";
  // Without prefix handling the ampersand is an ordinary character, and the width matches that of
  // all five.
  DrawTextA(dc.dc(), "&File", -1, &p, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(p.right, amp.cx);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The ellipsis version draws exactly what TextOut draws for the shortened text.
TEST(DrawText, EndEllipsisShortensToFit) {
  DibDc a(120, 20, 24), b(120, 20, 24);
  HFONT font = Font("DejaVu Sans", -12);
  for (DibDc* dc : {&a, &b}) {
    SelectObject(dc->dc(), font);
    dc->Fill(RGB(255, 255, 255));
    SetBkMode(dc->dc(), TRANSPARENT);
  }
  const char* text = "Calendario settimanale";
  RECT r{0, 0, 80, 20};
  DrawTextA(a.dc(), text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  std::string expected;
  // Searches from the full text down, so the first candidate that fits in 80 pixels is the longest
  // one. At n = 0 only the dots are left.
  for (int n = int(std::strlen(text)); n >= 0; --n) {
    std::string candidate = std::string(text, size_t(n)) + "...";
    SIZE s{};
    GetTextExtentPoint32A(b.dc(), candidate.c_str(), int(candidate.size()), &s);
    if (s.cx <= 80) {
      expected = candidate;
      break;
    }
  }
  ASSERT_FALSE(expected.empty());
  // The size includes the three dots. To be shorter than the 22 characters of the text, at least
  // four must have been dropped, so the text was really cut.
  ASSERT_LT(expected.size(), std::strlen(text));
  TextOutA(b.dc(), 0, 0, expected.c_str(), int(expected.size()));
  // The whole surface is compared, not just the 80 columns of the rectangle, so anything drawn
  // past its right edge is found too.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y << " for " << expected;
  for (DibDc* dc : {&a, &b}) SelectObject(dc->dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DrawText, AlignmentInTheRectangle) {
  DibDc dc(100, 40, 24);
  HFONT font = Font("DejaVu Sans", -12);
  SelectObject(dc.dc(), font);
  SetBkMode(dc.dc(), TRANSPARENT);
  SIZE s{};
  GetTextExtentPoint32A(dc.dc(), "II", 2, &s);
  dc.Fill(RGB(255, 255, 255));
  RECT r{0, 0, 100, 40};
  DrawTextA(dc.dc(), "II", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  Ink centred = InkOf(dc, 100, 40, RGB(255, 255, 255));
  ASSERT_TRUE(centred.Any());
  // The ink is not centred exactly, since the cell being centred includes side bearings and
  // leading; hence the tolerances.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 50, 3);
  EXPECT_NEAR((centred.top + centred.bottom) / 2.0, 20, 4);
  dc.Fill(RGB(255, 255, 255));
  DrawTextA(dc.dc(), "II", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  Ink right = InkOf(dc, 100, 40, RGB(255, 255, 255));
  // The text starts at 100 - s.cx when right-aligned, and one pixel of overhang to the left is
  // allowed.
  EXPECT_GT(right.left, 100 - s.cx - 1);
  EXPECT_GT(right.top, 20);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(TextOut, BackgroundClippingAndAdvances) {
  DibDc dc(60, 20, 24);
  HFONT font = Font("DejaVu Sans", -12);
  SelectObject(dc.dc(), font);
  dc.Fill(RGB(255, 255, 255));
  SetBkColor(dc.dc(), RGB(0, 0, 255));
  // A new DC is in opaque mode, so the blue background fills the cell up to its corner, where the
  // glyph has no ink.
  ASSERT_TRUE(TextOutA(dc.dc(), 0, 0, "I", 1));
  EXPECT_EQ(dc.At(0, 0), RGB(0, 0, 255)) << "opaque mode fills the cell";
  dc.Fill(RGB(255, 255, 255));
  RECT clip{0, 0, 10, 20};
  ASSERT_TRUE(ExtTextOutA(dc.dc(), 0, 0, ETO_CLIPPED, &clip, "WWWW", 4, nullptr));
  // Column 9 is the last one inside a clip whose right edge is 10. The blue cell counts as ink as
  // well, so this covers both background and glyphs.
  EXPECT_EQ(InkOf(dc, 60, 20, RGB(255, 255, 255)).right, 9);
  dc.Fill(RGB(255, 255, 255));
  SetBkMode(dc.dc(), TRANSPARENT);
  // Each entry is the distance to the next character's origin, replacing the font's own advance:
  // the second 'I' starts at 30.
  const INT dx[2] = {30, 30};
  ExtTextOutA(dc.dc(), 0, 0, 0, nullptr, "II", 2, dx);
  Ink ink = InkOf(dc, 60, 20, RGB(255, 255, 255));
  EXPECT_GE(ink.right, 30) << "the second glyph starts at the given advance";
  EXPECT_LT(ink.left, 10);
  // A monochrome target gets pure black and white.
  HDC mono = CreateCompatibleDC(nullptr);
  // Without initial data the bitmap's contents are undefined, so it is painted white before black
  // pixels are counted.
  HBITMAP bits = CreateBitmap(40, 20, 1, 1, nullptr);
  SelectObject(mono, bits);
  PatBlt(mono, 0, 0, 40, 20, WHITENESS);
  SelectObject(mono, font);
  TextOutA(mono, 0, 0, "Ag\xE8", 3);
  int black = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) black += GetPixel(mono, x, y) == RGB(0, 0, 0);
  EXPECT_GT(black, 20);
  // The font is selected in two DCs and has to leave both before it can be deleted. Deleting the
  // memory DC then frees the bitmap.
  SelectObject(mono, GetStockObject(SYSTEM_FONT));
  DeleteDC(mono);
  DeleteObject(bits);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(Fonts, EnumerationAndGlyphOutlines) {
  DibDc dc(4, 4, 24);
  std::vector<std::string> families;
  // The lambda captures nothing, since only then does it convert to a plain callback pointer; the
  // vector travels through the LPARAM instead. Returning 1 continues the enumeration.
  EnumFontFamiliesA(
      dc.dc(), nullptr,
      [](const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM p) -> int {
        EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
        reinterpret_cast<std::vector<std::string>*>(p)->push_back(lf->lfFaceName);
        return 1;
      },
      LPARAM(&families));
  EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans"), families.end());
  EXPECT_NE(std::find(families.begin(), families.end(), "Liberation Serif"), families.end());
  int calls = 0;
  LOGFONTA want{};
  want.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(want.lfFaceName, "DejaVu Sans");
  // The result is the callback's last return value, so stopping with 0 gives 0, and the counter
  // shows that no further call followed.
  EXPECT_EQ(EnumFontFamiliesExA(
                dc.dc(), &want,
                [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
                  ++*reinterpret_cast<int*>(p);
                  return 0;  // stop at once
                },
                LPARAM(&calls), 0),
            0);
  EXPECT_EQ(calls, 1);

  HFONT font = Font("DejaVu Sans", -32);
  SelectObject(dc.dc(), font);
  // Each FIXED is written fraction first, so {0, 1} is 1.0 and the matrix leaves the outline
  // unchanged.
  MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  DWORD size = GetGlyphOutlineA(dc.dc(), 'O', GGO_NATIVE, &gm, 0, nullptr, &identity);
  // GDI_ERROR is a huge unsigned value; it must be ruled out before the result is used as a buffer
  // size.
  ASSERT_NE(size, GDI_ERROR);
  ASSERT_GT(size, sizeof(TTPOLYGONHEADER));
  std::vector<uint8_t> buffer(size);
  ASSERT_EQ(GetGlyphOutlineA(dc.dc(), 'O', GGO_NATIVE, &gm, size, buffer.data(), &identity), size);
  // 'O' has two contours; each header's size walks to the next.
  int contours = 0;
  for (size_t at = 0; at < size; ++contours) {
    const auto* h = reinterpret_cast<const TTPOLYGONHEADER*>(buffer.data() + at);
    EXPECT_EQ(h->dwType, DWORD(TT_POLYGON_TYPE));
    // cb counts the header and its curves. Requiring more than the bare header also makes sure
    // that the walk moves forward and the loop ends.
    ASSERT_GT(h->cb, sizeof(TTPOLYGONHEADER));
    at += h->cb;
  }
  EXPECT_EQ(contours, 2);
  int width = 0;
  GetCharWidth32A(dc.dc(), 'O', 'O', &width);
  EXPECT_EQ(gm.gmCellIncX, width);
  EXPECT_GT(gm.gmBlackBoxY, 16u);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(TextOut, AlignmentCurrentPositionAndFit) {
  DibDc dc(100, 40, 24);
  HFONT font = Font("DejaVu Sans", -12);
  SelectObject(dc.dc(), font);
  SIZE s{};
  GetTextExtentPoint32A(dc.dc(), "abc", 3, &s);
  // With TA_UPDATECP, TextOut ignores its coordinates, starts at the current position and moves it
  // by the width of the text.
  SetTextAlign(dc.dc(), TA_UPDATECP);
  MoveToEx(dc.dc(), 5, 0, nullptr);
  TextOutA(dc.dc(), 0, 0, "abc", 3);
  POINT p{};
  GetCurrentPositionEx(dc.dc(), &p);
  EXPECT_EQ(p.x, 5 + s.cx);
  // Right and baseline alignment: the ink ends left of x and sits on y.
  dc.Fill(RGB(255, 255, 255));
  SetBkMode(dc.dc(), TRANSPARENT);
  SetTextAlign(dc.dc(), TA_RIGHT | TA_BASELINE);
  TextOutA(dc.dc(), 60, 30, "H", 1);
  Ink ink = InkOf(dc, 100, 40, RGB(255, 255, 255));
  EXPECT_LE(ink.right, 60);
  // The baseline is at y = 30 and the feet of the 'H' rest on it, so the lowest inked row is the
  // one above, 29.
  EXPECT_EQ(ink.bottom, 29);
  int fit = 0;
  int dx[3];
  SIZE all{};
  // The limit is one pixel less than the full width, so only two characters fit. The running
  // widths are still expected for all three, with dx[2] equal to the whole extent.
  ASSERT_TRUE(GetTextExtentExPointA(dc.dc(), "abc", 3, s.cx - 1, &fit, dx, &all));
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[2], s.cx);
  SetTextAlign(dc.dc(), TA_LEFT | TA_TOP);
  SelectObject(dc.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// Catches the 32-bit glyph loop parting from the pixel loop that 24 bits
// take: grey and monochrome text, opaque and clipped, through a rectangle, an
// ellipse and the surface's edge.
TEST(TextOut, ThirtyTwoBitPixelsMatchTwentyFourBitPixels) {
  constexpr int kW = 90, kH = 40;
  DibDc dest32(kW, kH, 32), dest24(kW, kH, 24);
  // The escapes are accented letters in Windows-1252, so characters beyond ASCII go through both
  // loops as well.
  const char text[] = "Qualit\xE0 \xE8 gi\xE0, perch\xE9: W@g";
  for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
    for (int clipKind = 0; clipKind < 3; ++clipKind) {
      LOGFONTA lf{};
      lf.lfHeight = -15;
      lf.lfQuality = quality;
      std::strcpy(lf.lfFaceName, "DejaVu Sans");
      HFONT font = CreateFontIndirectA(&lf);
      // The ellipse begins at -10 and so crosses the left edge of the surface, while the rectangle
      // lies inside it. For kind 0 the region is created but not selected, and it is deleted like
      // the others.
      HRGN clip = clipKind == 1 ? CreateRectRgn(5, 4, 70, 30) : CreateEllipticRgn(-10, 2, 80, 38);
      for (DibDc* d : {&dest32, &dest24}) {
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            SetPixel(d->dc(), x, y, RGB((x * 7 + y * 13) & 0xFF, (x * 11 + y * 29) & 0xFF, (x * 5 + y * 17) & 0xFF));
        HGDIOBJ old = SelectObject(d->dc(), font);
        // A null region removes the clip. Otherwise the DC takes a copy, so one region can serve
        // both surfaces and be deleted afterwards.
        SelectClipRgn(d->dc(), clipKind == 0 ? nullptr : clip);
        SetBkColor(d->dc(), RGB(250, 240, 20));
        SetBkMode(d->dc(), TRANSPARENT);
        // Overlapping runs in several colours meet many blends of ink and background.
        const COLORREF inks[] = {RGB(30, 140, 200), RGB(201, 7, 99), RGB(255, 255, 0), RGB(3, 250, 128),
                                 RGB(0, 0, 0), RGB(127, 128, 129)};
        // The runs start at x = -6 and move 3 right and 4 down each time, so the first ones are
        // cut by the left edge and each overlaps the one before.
        for (int k = 0; k < 6; ++k) {
          SetTextColor(d->dc(), inks[k]);
          TextOutA(d->dc(), -6 + 3 * k, 2 + 4 * k, text, int(std::strlen(text)));
        }
        SetTextColor(d->dc(), RGB(30, 140, 200));
        RECT box{10, 20, 85, 38};
        // ETO_OPAQUE fills the box with the background colour although the mode is transparent,
        // and ETO_CLIPPED holds the glyphs to columns 10..84 and rows 20..37.
        ExtTextOutA(d->dc(), 12, 21, ETO_OPAQUE | ETO_CLIPPED, &box, text, UINT(std::strlen(text)), nullptr);
        SelectObject(d->dc(), old);
      }
      // The comparison waits until both depths have been drawn with the same settings, and runs
      // for each pair of quality and clip so that a failure names its case.
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          ASSERT_EQ(dest32.At(x, y), dest24.At(x, y))
              << "quality " << int(quality) << " clip " << clipKind << " at " << x << "," << y;
      DeleteObject(clip);
      DeleteObject(font);
    }
  }
}
