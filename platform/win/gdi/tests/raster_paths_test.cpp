// Fills and strokes painted as whole spans (32-bit pictures, top-down and bottom-up)
// give the pixels of the pixel loop (24-bit pictures), for every brush, pen and mix
// mode, clipped and not; and the shapes of wide pens' joins and ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gdi_test_support.h"

using gdi_test::DibDc;

namespace {

constexpr int kW = 64, kH = 48;
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Draws with a pen and a brush made for the context, then deletes them.
struct Tools {
  // Factories rather than handles: Draw makes a new pen and brush for each picture and deletes
  // them itself.
  std::function<HPEN()> pen;
  std::function<HBRUSH()> brush;
};

HBRUSH Solid() { return CreateSolidBrush(RGB(200, 40, 90)); }
HBRUSH Hatch() { return CreateHatchBrush(HS_DIAGCROSS, RGB(10, 120, 250)); }
HBRUSH MonoPattern() {
  // CreateBitmap takes rows padded to 16 bits, so every second byte is filler and the 8 × 8
  // pattern is in the others.
  const uint8_t rows[16] = {0x55, 0, 0xCC, 0, 0x0F, 0, 0x81, 0, 0x55, 0, 0x33, 0, 0xF0, 0, 0x18, 0};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bits);
  // The brush holds its own copy of the pattern, so the bitmap can go at once.
  DeleteObject(bits);
  return brush;
}
// A 3 × 2 picture of 24-bit colours as a pattern.
HBRUSH DibPattern() {
  // A row of three 24-bit pixels is 9 bytes, padded to 12; two rows follow the header.
  std::vector<uint8_t> packed(sizeof(BITMAPINFOHEADER) + 2 * 12, 0);
  auto* info = reinterpret_cast<BITMAPINFOHEADER*>(packed.data());
  info->biSize = sizeof(BITMAPINFOHEADER);
  info->biWidth = 3;
  info->biHeight = 2;
  info->biPlanes = 1;
  info->biBitCount = 24;
  uint8_t* bits = packed.data() + sizeof(BITMAPINFOHEADER);
  for (int i = 0; i < 24; ++i) bits[i] = uint8_t(i * 37 + 11);
  // The buffer is freed on return, so the brush must not depend on it afterwards.
  return CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
}
// Dashed and dotted styles hold only at width 1, which is why the wider sets below ask for solid
// or inside frame.
HPEN Cosmetic(int style, int width) { return CreatePen(style, width, RGB(30, 160, 60)); }
HPEN Geometric(DWORD ends, DWORD join, int width) {
  LOGBRUSH lb{BS_SOLID, RGB(90, 30, 200), 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends | join, DWORD(width), &lb, 0, nullptr);
}
HPEN UserDashes() {
  LOGBRUSH lb{BS_SOLID, RGB(250, 200, 0), 0};
  // Dash and gap lengths in turn: 4 drawn, 2 skipped, 1 drawn, 3 skipped, then again from the
  // start.
  const DWORD dashes[] = {4, 2, 1, 3};
  return ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &lb, 4, dashes);
}

// The outline crosses itself, so its centre is empty with ALTERNATE and filled with WINDING.
const POINT kStar[] = {{32, 2}, {44, 44}, {6, 16}, {58, 16}, {20, 44}};
const POINT kZigzag[] = {{4, 40}, {14, 6}, {22, 38}, {30, 30}, {34, 4}, {58, 44}, {60, 10}};

struct Figure {
  std::string name;
  std::function<void(HDC)> draw;
};

std::vector<Figure> Figures() {
  std::vector<Figure> figures;
  // The mode is captured by value because the function is called long after this loop has ended.
  for (int mode : {ALTERNATE, WINDING})
    figures.push_back({"star " + std::to_string(mode), [mode](HDC dc) {
                         SetPolyFillMode(dc, mode);
                         Polygon(dc, kStar, 5);
                       }});
  figures.push_back({"shapes", [](HDC dc) {
                       Rectangle(dc, 3, 3, 30, 20);
                       Ellipse(dc, 20, 10, 60, 46);
                       RoundRect(dc, 2, 24, 26, 46, 10, 8);
                       Pie(dc, 34, 2, 62, 30, 62, 16, 34, 2);
                     }});
  figures.push_back({"fills", [](HDC dc) {
                       RECT r{5, 7, 50, 31};
                       // FillRect wants a brush as an argument, so the selected one is fetched
                       // from the context; PaintRgn uses it by itself.
                       HBRUSH brush = static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH));
                       FillRect(dc, &r, brush);
                       HRGN region = CreateEllipticRgn(10, 12, 60, 44);
                       PaintRgn(dc, region);
                       DeleteObject(region);
                     }});
  figures.push_back({"zigzag", [](HDC dc) { Polyline(dc, kZigzag, 7); }});
  figures.push_back({"closed", [](HDC dc) {
                       SetPolyFillMode(dc, WINDING);
                       Polygon(dc, kStar, 5);
                     }});
  return figures;
}

// The names are more than labels: the spans test picks the list of mix modes by them. A set called
// "solid" or "hatch", or with "pattern" in its name, runs with all eight mixes, the others with
// three.
std::vector<std::pair<std::string, Tools>> ToolSets() {
  std::vector<std::pair<std::string, Tools>> sets;
  sets.push_back({"solid", {[] { return Cosmetic(PS_SOLID, 1); }, Solid}});
  sets.push_back({"hatch", {[] { return Cosmetic(PS_DASH, 1); }, Hatch}});
  sets.push_back({"mono pattern", {[] { return Cosmetic(PS_DOT, 1); }, MonoPattern}});
  sets.push_back({"dib pattern", {[] { return Cosmetic(PS_DASHDOTDOT, 1); }, DibPattern}});
  sets.push_back({"user dashes", {UserDashes, Solid}});
  for (int width : {2, 3, 4, 7}) sets.push_back({"width " + std::to_string(width), {[width] { return Cosmetic(PS_SOLID, width); }, Hatch}});
  sets.push_back({"inside frame", {[] { return Cosmetic(PS_INSIDEFRAME, 5); }, Solid}});
  for (DWORD ends : {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT})
    for (DWORD join : {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER})
      for (int width : {2, 5, 8})
        sets.push_back({"geometric " + std::to_string(ends) + "/" + std::to_string(join) + "/" + std::to_string(width),
                        {[=] { return Geometric(ends, join, width); }, Solid}});
  return sets;
}

// The same ground on every picture: colours that differ in every channel.
const DibDc& Ground() {
  static DibDc ground(kW, kH, 24);
  // The static initialiser paints the ground once, on the first call; later calls return the same
  // picture.
  static const bool painted = [] {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) SetPixel(ground.dc(), x, y, RGB(x * 7 % 256, y * 11 % 256, (x ^ y) * 5 % 256));
    return true;
  }();
  EXPECT_TRUE(painted);
  return ground;
}

void Draw(HDC dc, const Figure& figure, const Tools& tools, int rop2, bool clipped, bool transparent) {
  // Most mixes read what is already there, so each drawing starts by restoring the same ground
  // over the full picture. That relies on the clip region being removed again at the end of the
  // previous call.
  BitBlt(dc, 0, 0, kW, kH, Ground().dc(), 0, 0, SRCCOPY);
  HPEN pen = tools.pen();
  HBRUSH brush = tools.brush();
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  SetROP2(dc, rop2);
  SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);
  // Background colour fills the gaps of hatches and dashes in opaque mode, and together with the
  // text colour it paints the monochrome pattern.
  SetBkColor(dc, RGB(240, 230, 10));
  SetTextColor(dc, RGB(5, 90, 180));
  // An origin away from (0, 0) shows a pattern that is aligned to the wrong corner.
  SetBrushOrgEx(dc, 3, 5, nullptr);
  if (clipped) {
    HRGN clip = CreateEllipticRgn(4, 2, 60, 46), hole = CreateRectRgn(22, 14, 40, 30);
    // Cutting a hole from the ellipse leaves two separate pieces in rows 14 to 29, so one span has
    // to be split in two there.
    CombineRgn(clip, clip, hole, RGN_DIFF);
    SelectClipRgn(dc, clip);
    // SelectClipRgn copies the region, so both handles can be deleted before drawing.
    DeleteObject(clip);
    DeleteObject(hole);
  }
  figure.draw(dc);
  SelectClipRgn(dc, nullptr);
  // Pen and brush must be out of the context before they are deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// The first pixel where a 32-bit picture differs from a 24-bit one, or "".
std::string Difference(const DibDc& wide, bool bottomUp, const DibDc& loop) {
  for (int y = 0; y < kH; ++y) {
    // In a bottom-up picture row y is at kH - 1 - y in memory, so the top row is row 47. Only
    // blue, green and red are compared; the fourth byte of a 32-bit pixel has no partner in the
    // 24-bit picture.
    const uint8_t* a = wide.bits() + size_t(bottomUp ? kH - 1 - y : y) * size_t(wide.stride());
    const uint8_t* b = loop.bits() + size_t(y) * size_t(loop.stride());
    for (int x = 0; x < kW; ++x)
      if (a[4 * x] != b[3 * x] || a[4 * x + 1] != b[3 * x + 1] || a[4 * x + 2] != b[3 * x + 2])
        return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(wide.At(x, y)) + " against " +
               std::to_string(loop.At(x, y));
  }
  return "";
}

}  // namespace

TEST(RasterPaths, SpansPaintThePixelsOfThePixelLoop) {
  // The 24-bit picture is the reference; the two 32-bit ones differ only in their row order.
  DibDc loop(kW, kH, 24), spans(kW, kH, 32), upward(kW, kH, 32, {}, true);
  const std::vector<int> everyMix = {R2_COPYPEN, R2_XORPEN, R2_NOT,  R2_MASKPEN,
                                     R2_MERGENOTPEN, R2_NOTCOPYPEN, R2_BLACK, R2_NOP};
  const std::vector<int> someMixes = {R2_COPYPEN, R2_XORPEN, R2_MERGENOTPEN};
  const auto figures = Figures();
  for (const auto& [toolName, tools] : ToolSets()) {
    // Brushes meet every mix; pens the copy and two others.
    const bool brushes = toolName.find("pattern") != std::string::npos || toolName == "solid" || toolName == "hatch";
    for (const Figure& figure : figures) {
      // Four brush sets with 8 mixes and 33 pen sets with 3 make 131 pairs; with 6 figures,
      // clipped and not, that is 1572 comparisons.
      for (int rop2 : brushes ? everyMix : someMixes) {
        for (bool clipped : {false, true}) {
          // Two of the mixes draw with a transparent background. XORPEN is in both lists, so pens
          // and brushes alike meet both modes.
          const bool transparent = rop2 == R2_MASKPEN || rop2 == R2_XORPEN;
          for (const DibDc* dc : {&loop, &spans, &upward}) Draw(dc->dc(), figure, tools, rop2, clipped, transparent);
          const std::string label = toolName + ", " + figure.name + ", mix " + std::to_string(rop2) +
                                    (clipped ? ", clipped" : "");
          // An assertion rather than an expectation: the first difference ends the test instead of
          // repeating itself over the remaining combinations.
          ASSERT_EQ(Difference(spans, false, loop), "") << label;
          ASSERT_EQ(Difference(upward, true, loop), "") << label << ", bottom-up";
        }
      }
    }
  }
}

// A corner of two wide segments: a miter reaches the outer corner, a bevel cuts it, a
// round join rounds it; square ends reach half the width past the end, flat ones stop.
TEST(RasterPaths, WidePenJoinsAndEnds) {
  struct Case {
    DWORD ends, join;
    // Pixels that must be black, and pixels that must stay white.
    std::vector<POINT> ink, paper;
  };
  // The pen is 6 wide, so the first segment covers rows 7 to 12 and the second columns 27 to 32. A
  // miter therefore fills (32, 7), while a bevel cuts from about (30, 7) to (33, 10) and leaves
  // (31, 8) white. Past the start at x = 10, round and square ends reach x = 7 but not 6, and only
  // the square one fills the corner (7, 7).
  const Case cases[] = {
      {PS_ENDCAP_FLAT, PS_JOIN_MITER, {{32, 7}, {30, 10}, {10, 7}, {10, 12}}, {{9, 10}, {33, 7}}},
      {PS_ENDCAP_FLAT, PS_JOIN_BEVEL, {{30, 8}, {31, 9}, {30, 10}}, {{30, 7}, {32, 7}, {31, 8}, {9, 10}}},
      {PS_ENDCAP_ROUND, PS_JOIN_ROUND, {{31, 8}, {7, 10}, {30, 32}}, {{32, 7}, {7, 7}, {6, 10}}},
      {PS_ENDCAP_SQUARE, PS_JOIN_MITER, {{7, 7}, {7, 12}, {32, 32}}, {{6, 10}, {30, 33}}},
  };
  for (const Case& c : cases) {
    DibDc dc(40, 40, 32);
    dc.Fill(kWhite);
    LOGBRUSH lb{BS_SOLID, kBlack, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | c.ends | c.join, 6, &lb, 0, nullptr);
    HGDIOBJ old = SelectObject(dc.dc(), pen);
    const POINT corner[] = {{10, 10}, {30, 10}, {30, 30}};
    Polyline(dc.dc(), corner, 3);
    SelectObject(dc.dc(), old);
    DeleteObject(pen);
    // Printed with a failure, so that the whole shape can be seen and not just one pixel.
    const std::string picture = dc.Picture(kBlack, 0, 0, 40, 40);
    for (POINT p : c.ink) EXPECT_EQ(dc.At(p.x, p.y), kBlack) << c.ends << "/" << c.join << " " << p.x << "," << p.y << "\n" << picture;
    for (POINT p : c.paper) EXPECT_EQ(dc.At(p.x, p.y), kWhite) << c.ends << "/" << c.join << " " << p.x << "," << p.y << "\n" << picture;
  }
}
