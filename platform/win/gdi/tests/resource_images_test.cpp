// Bitmaps, icons and cursors from the test program's own resources.
#include <gtest/gtest.h>

#include "gdi_test_support.h"
#include "win/module.h"
#include "win/window.h"

namespace {

// Reads the pixel through a temporary memory DC. GDI lets a bitmap be selected into only one DC at
// a time, so the bitmap must be free on entry, and the old one is put back so that the caller can
// delete it afterwards.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

}  // namespace

TEST(ResourceImages, LoadBitmapKeepsTheColours) {
  HBITMAP b = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101));
  ASSERT_NE(b, nullptr);
  BITMAP bm{};
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  // The colour checks in these tests take row 0 of bitmap 101 as grey 128, grey 192, grey 223 and
  // then RGB(10, 20, 30), which no mapping touches.
  EXPECT_EQ(PixelOf(b, 0, 0), RGB(128, 128, 128));
  EXPECT_EQ(PixelOf(b, 3, 0), RGB(10, 20, 30));
  DeleteObject(b);
  EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// LR_LOADMAP3DCOLORS: grey 128, 192 and 223 become the 3-D shadow, face and light.
TEST(ResourceImages, LoadImageMapsThe3DColoursAndResizes) {
  HANDLE h = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  ASSERT_NE(h, nullptr);
  HBITMAP b = HBITMAP(h);
  EXPECT_EQ(PixelOf(b, 0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(PixelOf(b, 1, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(PixelOf(b, 2, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(PixelOf(b, 3, 0), RGB(10, 20, 30));
  DeleteObject(b);
  // Doubling the width from 4 to 8 makes column 7 come from source column 3 (7 * 4 / 8), so the
  // last pixel must still be the unmapped colour.
  HBITMAP big = HBITMAP(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), IMAGE_BITMAP, 8, 2, 0));
  BITMAP bm{};
  GetObjectA(big, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 2);
  EXPECT_EQ(PixelOf(big, 7, 1), RGB(10, 20, 30));
  DeleteObject(big);
  COLORMAP map{RGB(192, 192, 192), RGB(1, 2, 3)};
  HBITMAP mapped = CreateMappedBitmap(GetModuleHandleA(nullptr), 101, 0, &map, 1);
  EXPECT_EQ(PixelOf(mapped, 1, 0), RGB(1, 2, 3));
  EXPECT_EQ(PixelOf(mapped, 0, 0), RGB(128, 128, 128));
  DeleteObject(mapped);
}

TEST(ResourceImages, IconsAndCursorsDrawThroughTheirMask) {
  HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(201));
  ASSERT_NE(icon, nullptr);
  gdi_test::DibDc dc(20, 20, 32);
  dc.Fill(RGB(0, 255, 0));
  // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, so nothing is scaled
  // and the checks below can add icon coordinates to the origin (2, 2).
  ASSERT_TRUE(DrawIconEx(dc.dc(), 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
  // On this diagonal the opaque part runs from 4 to 11; 3 and 12 lie just outside it and must show
  // the green fill.
  EXPECT_EQ(dc.At(2 + 4, 2 + 4), RGB(255, 0, 0));
  EXPECT_EQ(dc.At(2 + 11, 2 + 11), RGB(255, 0, 0));
  EXPECT_EQ(dc.At(2 + 3, 2 + 4), RGB(0, 255, 0)) << "the mask keeps the background";
  EXPECT_EQ(dc.At(2 + 12, 2 + 12), RGB(0, 255, 0));
  HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(301));
  EXPECT_NE(cursor, nullptr) << "the window manager's LoadCursor reaches our loader";
  EXPECT_TRUE(DestroyCursor(cursor));
  HICON question = LoadIconA(nullptr, IDI_QUESTION);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(LoadIconA(nullptr, IDI_QUESTION), question) << "system icons are shared";
  gdi_test::DibDc big(40, 40, 32);
  big.Fill(RGB(0, 255, 0));
  ASSERT_TRUE(DrawIcon(big.dc(), 4, 4, question));
  EXPECT_EQ(big.At(4, 4), RGB(0, 255, 0)) << "the corner is transparent";
  EXPECT_EQ(big.At(4 + 16, 4 + 1), RGB(0, 0, 0)) << "outline of the sign";
  EXPECT_EQ(big.At(4 + 4, 4 + 16), RGB(0, 64, 200));
  // An icon 32 pixels wide placed at 4 ends at 35, so 37 is past it and must stay untouched.
  EXPECT_EQ(big.At(37, 37), RGB(0, 255, 0));
  EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999)), nullptr);
  EXPECT_FALSE(DrawIcon(dc.dc(), 0, 0, nullptr));
}
