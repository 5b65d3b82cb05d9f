// Lines, shapes, fills and context state, checked pixel by pixel.
#include <gtest/gtest.h>

#include "gdi_test_support.h"

using gdi_test::DibDc;

namespace {
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
}

// Windows rule: the outline covers left..right-1 and top..bottom-1; no pen makes the
// figure one pixel smaller.
TEST(Shapes, RectangleCoversItsLeftAndTopEdgesOnly) {
  DibDc dc(6, 5, 24);
  dc.Fill(kWhite);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(dc.dc(), red);
  // The right and bottom coordinates are exclusive: the black outline takes columns 0..4 and rows
  // 0..3, which leaves columns 1..3 and rows 1..2 for the brush.
  ASSERT_TRUE(Rectangle(dc.dc(), 0, 0, 5, 4));
  EXPECT_EQ(dc.Picture(kBlack, 0, 0, 6, 5), "#####.\n#...#.\n#...#.\n#####.\n......\n");
  EXPECT_EQ(dc.Picture(kRed, 0, 0, 6, 5), "......\n.###..\n.###..\n......\n......\n");
  dc.Fill(kWhite);
  SelectObject(dc.dc(), GetStockObject(NULL_PEN));
  // Without a pen the fill covers columns 0..3 and rows 0..2, one less on the right and at the
  // bottom than the outlined figure reached.
  Rectangle(dc.dc(), 0, 0, 5, 4);
  EXPECT_EQ(dc.Picture(kRed, 0, 0, 6, 5), "####..\n####..\n####..\n......\n......\n");
  // A brush must not be deleted while a DC still has it selected, so a stock brush takes its place
  // first. The other tests release their objects the same way.
  SelectObject(dc.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, EllipseStaysInsideItsBoxAndIsSymmetric) {
  DibDc dc(12, 8, 24);
  dc.Fill(kWhite);
  SelectObject(dc.dc(), GetStockObject(BLACK_BRUSH));
  // The exclusive right and bottom edges leave columns 1..10 and rows 1..6 for the figure, so row
  // 0 and columns 0 and 11 stay white.
  Ellipse(dc.dc(), 1, 1, 11, 7);
  std::string p = dc.Picture(kBlack, 0, 0, 12, 8);
  EXPECT_EQ(p.substr(0, 13), "............\n") << p;
  EXPECT_EQ(dc.At(0, 4), kWhite);
  EXPECT_EQ(dc.At(11, 4), kWhite);
  EXPECT_EQ(dc.At(6, 4), kBlack);
  // The first and last columns of the box add up to 11 (1 + 10), so column x mirrors to 11 - x.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(dc.At(x, y), dc.At(11 - x, y)) << x << "," << y << "\n" << p;
}

TEST(Lines, StylesWidthsAndCurrentPosition) {
  DibDc dc(40, 9, 24);
  dc.Fill(kWhite);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(dc.dc(), dot);
  // In opaque mode the gaps of a styled pen are painted in the background colour; transparent mode
  // leaves them alone.
  SetBkMode(dc.dc(), TRANSPARENT);
  MoveToEx(dc.dc(), 0, 0, nullptr);
  LineTo(dc.dc(), 12, 0);
  // The dots are three pixels on and three off, counted from the start of the line. Column 12 is
  // the end point, which LineTo leaves out although it becomes the current position.
  EXPECT_EQ(dc.Picture(kBlack, 0, 0, 13, 1), "###...###....\n");
  POINT p{};
  GetCurrentPositionEx(dc.dc(), &p);
  EXPECT_EQ(p.x, 12);
  HPEN wide = CreatePen(PS_SOLID, 5, kBlack);
  SelectObject(dc.dc(), wide);
  // The dotted pen can go only now, after the wide one has replaced it in the DC.
  DeleteObject(dot);
  MoveToEx(dc.dc(), 10, 5, nullptr);
  LineTo(dc.dc(), 30, 5);
  // A five-pixel pen is centred on the line, so at y = 5 it covers rows 3..7 and leaves 2 and 8
  // white.
  for (int y = 3; y <= 7; ++y) EXPECT_EQ(dc.At(20, y), kBlack) << y;
  EXPECT_EQ(dc.At(20, 2), kWhite);
  EXPECT_EQ(dc.At(20, 8), kWhite);
  SelectObject(dc.dc(), old);
  DeleteObject(wide);
}

// Catches a one-pixel line walked pixel by pixel far outside the bitmap (a headline's
// runaway outline took minutes): only what lies near the bitmap is walked, and the dots
// of a styled pen keep the phase of the whole line.
TEST(Lines, AHugeLineIsWalkedOnlyNearTheBitmap) {
  DibDc dc(12, 5, 24);
  dc.Fill(kWhite);
  HPEN dot = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(dc.dc(), dot);
  SetBkMode(dc.dc(), TRANSPARENT);
  // This line lies wholly above the bitmap and must leave no trace. Its length of 4,000,000,000
  // does not fit in a signed 32-bit integer, so arithmetic on the span needs a wider type.
  MoveToEx(dc.dc(), -2000000000, -3, nullptr);
  LineTo(dc.dc(), 2000000000, -3);
  // Column 0 is 1,000,000,002 pixels from the start, which is exactly 166,666,667 periods of six.
  // The visible part therefore begins with a full dot, and a phase restarted from some other point
  // near the bitmap could shift it.
  MoveToEx(dc.dc(), -1000000002, 2, nullptr);
  LineTo(dc.dc(), 1000000000, 2);
  EXPECT_EQ(dc.Picture(kBlack, 0, 0, 12, 5), "............\n............\n###...###...\n............\n............\n");
  SelectObject(dc.dc(), old);
  DeleteObject(dot);
}

TEST(Fills, PolygonHatchAndPatternBrushes) {
  DibDc dc(16, 8, 24);
  dc.Fill(kWhite);
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, kBlack);
  SetBkMode(dc.dc(), TRANSPARENT);
  RECT r{0, 0, 16, 8};
  FillRect(dc.dc(), &r, hatch);  // FillRect draws hatches opaque
  // The vertical hatch has its line in column 4 of each eight-pixel cell, which is why column 12
  // is tested further down.
  EXPECT_EQ(dc.At(4, 0), kBlack);
  EXPECT_EQ(dc.At(5, 0), RGB(255, 255, 255));
  dc.Fill(RGB(0, 255, 0));
  SelectObject(dc.dc(), hatch);
  // With no pen the polygon is only its fill, so no black outline can be mistaken for a hatch
  // line.
  SelectObject(dc.dc(), GetStockObject(NULL_PEN));
  const POINT box[] = {{0, 0}, {16, 0}, {16, 8}, {0, 8}};
  Polygon(dc.dc(), box, 4);
  EXPECT_EQ(dc.At(5, 0), RGB(0, 255, 0)) << "transparent mode leaves the hatch background";
  EXPECT_EQ(dc.At(12, 3), kBlack);
  // A monochrome pattern: 0 bits take the text colour, 1 bits the background colour.
  const uint8_t rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  // Rows given to CreateBitmap are padded to 16 bits, hence the zero byte after each eight-pixel
  // row. 0x55 starts with a 0 bit, so (0, 0) takes the red text colour and (1, 0) the black
  // background; 0xAA starts with a 1 bit, so (0, 1) is black.
  HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pattern = CreatePatternBrush(checker);
  DeleteObject(checker);  // the brush keeps its own copy
  SetTextColor(dc.dc(), kRed);
  SetBkColor(dc.dc(), kBlack);
  FillRect(dc.dc(), &r, pattern);
  EXPECT_EQ(dc.At(0, 0), kRed);
  EXPECT_EQ(dc.At(1, 0), kBlack);
  EXPECT_EQ(dc.At(0, 1), kBlack);
  SelectObject(dc.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  DeleteObject(pattern);
}

TEST(Fills, InvertFocusFrameAndSystemColourBrushes) {
  DibDc dc(8, 8, 32);
  dc.Fill(kWhite);
  RECT r{1, 1, 7, 7};
  // The focus frame is an XOR of every other border pixel: (1, 1) is inverted and (2, 1) is not.
  // Drawing the same rectangle again undoes it.
  DrawFocusRect(dc.dc(), &r);
  EXPECT_EQ(dc.At(1, 1), kBlack);
  EXPECT_EQ(dc.At(2, 1), kWhite);
  EXPECT_EQ(dc.At(3, 3), kWhite);
  DrawFocusRect(dc.dc(), &r);
  // Picture marks pixels of other colours with a dot, so finding no dot means the whole surface is
  // white again.
  EXPECT_EQ(dc.Picture(kWhite, 0, 0, 8, 8).find('.'), std::string::npos) << "a second call removes it";
  InvertRect(dc.dc(), &r);
  EXPECT_EQ(dc.At(3, 3), kBlack);
  // A system colour index plus one may be passed in place of a brush handle; the one keeps index 0
  // from looking like a null handle.
  FillRect(dc.dc(), &r, HBRUSH(COLOR_BTNFACE + 1));
  EXPECT_EQ(dc.At(3, 3), GetSysColor(COLOR_BTNFACE));
  FrameRect(dc.dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(dc.At(1, 4), kBlack);
  // The frame is one pixel wide inside the rectangle, and with right = 7 exclusive its last column
  // is 6.
  EXPECT_EQ(dc.At(6, 4), kBlack);
  EXPECT_EQ(dc.At(2, 4), GetSysColor(COLOR_BTNFACE));
  RECT edge{0, 0, 8, 8};
  // A sunken edge is two pixels deep, an outer and an inner line. BF_ADJUST shrinks the rectangle
  // to what is left inside, so left goes from 0 to 2 and bottom from 8 to 6.
  DrawEdge(dc.dc(), &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(dc.At(0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(dc.At(7, 7), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(dc.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(edge.left, 2);
  EXPECT_EQ(edge.bottom, 6);
}

TEST(Fills, FloodFillStopsAtTheBorder) {
  DibDc dc(10, 10, 24);
  dc.Fill(kWhite);
  // The null brush leaves the inside of the box white, so the flood has an area to fill within the
  // black outline at 2..7.
  SelectObject(dc.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(dc.dc(), 2, 2, 8, 8);
  HBRUSH red = CreateSolidBrush(kRed);
  SelectObject(dc.dc(), red);
  // With FLOODFILLBORDER the colour names where the fill stops; with FLOODFILLSURFACE, used below,
  // it names the colour to be replaced. The second fill therefore runs around the box from (0, 0)
  // to (9, 9).
  ASSERT_TRUE(ExtFloodFill(dc.dc(), 4, 4, kBlack, FLOODFILLBORDER));
  EXPECT_EQ(dc.At(4, 4), kRed);
  EXPECT_EQ(dc.At(3, 6), kRed);
  EXPECT_EQ(dc.At(2, 2), kBlack);
  EXPECT_EQ(dc.At(0, 0), kWhite);
  ASSERT_TRUE(ExtFloodFill(dc.dc(), 0, 0, kWhite, FLOODFILLSURFACE));
  EXPECT_EQ(dc.At(9, 9), kRed);
  EXPECT_FALSE(ExtFloodFill(dc.dc(), 2, 2, kBlack, FLOODFILLBORDER)) << "starting on the border fills nothing";
  SelectObject(dc.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Context, MappingModesSaveAndRestore) {
  DibDc dc(200, 200, 24);
  dc.Fill(kWhite);
  int saved = SaveDC(dc.dc());
  SetMapMode(dc.dc(), MM_LOENGLISH);  // 0.01 inch, y up
  POINT p{100, -100};
  // A hundred units of 0.01 inch are one inch, 96 pixels at 96 dpi. The y axis points up in this
  // mode, so -100 becomes +96 on the device.
  LPtoDP(dc.dc(), &p, 1);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
  SetMapMode(dc.dc(), MM_ANISOTROPIC);
  // Extents can be set only in the isotropic and anisotropic modes, so the mode comes first. A
  // logical unit is now 20 / 10 = 2 pixels wide and 40 / 10 = 4 high, with its origin at device
  // (5, 5).
  SetWindowExtEx(dc.dc(), 10, 10, nullptr);
  SetViewportExtEx(dc.dc(), 20, 40, nullptr);
  SetViewportOrgEx(dc.dc(), 5, 5, nullptr);
  SelectObject(dc.dc(), GetStockObject(BLACK_BRUSH));
  SelectObject(dc.dc(), GetStockObject(NULL_PEN));
  Rectangle(dc.dc(), 0, 0, 3, 3);  // device 5..11 by 5..17, one pixel less without a pen
  EXPECT_EQ(dc.At(0, 0), kBlack) << "GetPixel takes logical coordinates";
  SetTextColor(dc.dc(), kRed);
  // The restore brings back MM_TEXT, so the coordinates below are device pixels. The figure ends
  // at column 9 and row 15, next to the white pixels at 10 and 16.
  ASSERT_TRUE(RestoreDC(dc.dc(), saved));
  EXPECT_EQ(dc.At(5, 5), kBlack);
  EXPECT_EQ(dc.At(9, 15), kBlack);
  EXPECT_EQ(dc.At(10, 5), kWhite);
  EXPECT_EQ(dc.At(5, 16), kWhite);
  EXPECT_EQ(GetMapMode(dc.dc()), MM_TEXT);
  EXPECT_EQ(GetTextColor(dc.dc()), kBlack);
  EXPECT_EQ(GetCurrentObject(dc.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(RestoreDC(dc.dc(), saved)) << "the state was used up";
  SetMapMode(dc.dc(), MM_ISOTROPIC);
  // The window extent goes first because the viewport extent is fitted to it when set: a square
  // window in 200 by 50 is held to the smaller side, 50 by 50.
  SetWindowExtEx(dc.dc(), 100, 100, nullptr);
  SetViewportExtEx(dc.dc(), 200, 50, nullptr);
  SIZE vp{};
  GetViewportExtEx(dc.dc(), &vp);
  EXPECT_EQ(vp.cx, 50) << "isotropic extents keep the aspect";
  EXPECT_EQ(vp.cy, 50);
}

TEST(Context, DeviceCapsAndStockObjects) {
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, nullptr);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(ic, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL) * GetDeviceCaps(ic, PLANES), 32);
  EXPECT_TRUE(GetDeviceCaps(ic, RASTERCAPS) & RC_STRETCHBLT);
  EXPECT_FALSE(GetDeviceCaps(ic, RASTERCAPS) & RC_PALETTE);
  EXPECT_GT(GetDeviceCaps(ic, HORZRES), 0);
  EXPECT_TRUE(Rectangle(ic, 0, 0, 10, 10)) << "an information context draws nothing, without failing";
  DeleteDC(ic);
  EXPECT_EQ(CreateICA("WINSPOOL", "Some printer", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), DWORD(OBJ_FONT));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), DWORD(OBJ_PEN)) << "stock objects survive DeleteObject";
  LOGBRUSH lb{};
  // GetObject returns the number of bytes it stored, so a full LOGBRUSH proves the call succeeded.
  ASSERT_EQ(GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
  LONG units = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(units), 4);
  EXPECT_GT(HIWORD(units), 10);
}

TEST(Context, PixelsOutsideTheBitmapAreInvalid) {
  DibDc dc(4, 4, 24);
  // Valid columns are 0..3, so 4 is the first one outside.
  EXPECT_EQ(GetPixel(dc.dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc.dc(), -1, 0, kRed), CLR_INVALID);
  // SetPixel returns the colour it really stored, and 24 bits hold this one exactly.
  EXPECT_EQ(SetPixel(dc.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}
