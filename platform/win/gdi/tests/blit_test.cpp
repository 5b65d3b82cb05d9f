// Block transfers: stretching, mirroring, the monochrome conversion rules, clipping.
#include <gtest/gtest.h>

#include "gdi_test_support.h"

using gdi_test::DibDc;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
               kBlack = RGB(0, 0, 0);

struct MonoDc {
  explicit MonoDc(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 1, nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~MonoDc() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  void Row(int y, const char* bits) {
    for (int x = 0; bits[x]; ++x) SetPixel(dc, x, y, bits[x] == '1' ? kWhite : kBlack);
  }
  std::string Read(int y, int width) {
    std::string s;
    for (int x = 0; x < width; ++x) s += GetPixel(dc, x, y) == kWhite ? '1' : '0';
    return s;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

}  // namespace

// Catches a wrong sampling ratio: each source pixel must cover an equal block.
TEST(StretchBlt, EnlargesByWholeBlocks) {
  DibDc src(2, 2, 32), dest(4, 4, 32);
  SetPixel(src.dc(), 0, 0, kRed);
  SetPixel(src.dc(), 1, 0, kGreen);
  SetPixel(src.dc(), 0, 1, kBlue);
  SetPixel(src.dc(), 1, 1, kWhite);
  ASSERT_TRUE(StretchBlt(dest.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  const COLORREF expected[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.At(x, y), expected[y / 2][x / 2]) << x << "," << y;
}

// Catches a source rectangle read in the wrong direction when the widths' signs differ.
TEST(StretchBlt, NegativeWidthMirrors) {
  DibDc src(3, 1, 24), dest(3, 1, 24);
  SetPixel(src.dc(), 0, 0, kRed);
  SetPixel(src.dc(), 1, 0, kGreen);
  SetPixel(src.dc(), 2, 0, kBlue);
  ASSERT_TRUE(StretchBlt(dest.dc(), 2, 0, -3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), kBlue);
  EXPECT_EQ(dest.At(1, 0), kGreen);
  EXPECT_EQ(dest.At(2, 0), kRed);
}

// Shrinking a monochrome bitmap: BLACKONWHITE keeps black (AND), WHITEONBLACK keeps
// white (OR), COLORONCOLOR drops the rows and columns in between.
TEST(StretchBlt, ShrinkModesCombineMonochromePixels) {
  struct Case {
    int mode;
    const char* expected;
  } cases[] = {{BLACKONWHITE, "0010"}, {WHITEONBLACK, "1110"}, {COLORONCOLOR, "1010"}};
  for (const Case& c : cases) {
    MonoDc src(8, 1), dest(4, 1);
    src.Row(0, "01101100");
    SetStretchBltMode(dest.dc, c.mode);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 1, src.dc, 0, 0, 8, 1, SRCCOPY));
    EXPECT_EQ(dest.Read(0, 4), c.expected) << "mode " << c.mode;
  }
}

// Monochrome to colour: 0 takes the destination's text colour, 1 its background colour.
TEST(BitBlt, MonochromeToColourUsesTextAndBackground) {
  MonoDc src(2, 1);
  src.Row(0, "01");
  DibDc dest(2, 1, 24);
  SetTextColor(dest.dc(), kRed);
  SetBkColor(dest.dc(), kBlue);
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dest.At(0, 0), kRed);
  EXPECT_EQ(dest.At(1, 0), kBlue);
}

// Colour to monochrome: the source context's background colour becomes white, every
// other colour black (the font-sample silhouettes rely on it).
TEST(BitBlt, ColourToMonochromeMatchesSourceBackground) {
  DibDc src(3, 1, 32);
  SetPixel(src.dc(), 0, 0, kGreen);
  SetPixel(src.dc(), 1, 0, RGB(250, 250, 250));
  SetPixel(src.dc(), 2, 0, kWhite);
  SetBkColor(src.dc(), kGreen);
  MonoDc dest(3, 1);
  ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dest.Read(0, 3), "100");
}

// The mask idiom: SRCINVERT, SRCAND with the mask, SRCINVERT again leaves the image
// inside the mask and the background outside.
TEST(BitBlt, TransparentCopyThroughAMask) {
  DibDc image(2, 1, 24), screen(2, 1, 24);
  SetPixel(image.dc(), 0, 0, kRed);
  SetPixel(image.dc(), 1, 0, kGreen);
  screen.Fill(kBlue);
  MonoDc mask(2, 1);
  mask.Row(0, "01");  // 1: transparent
  BitBlt(screen.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCINVERT);
  BitBlt(screen.dc(), 0, 0, 2, 1, mask.dc, 0, 0, SRCAND);
  BitBlt(screen.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(screen.At(0, 0), kRed);
  EXPECT_EQ(screen.At(1, 0), kBlue);
}

// Catches a blit that reads pixels it has already written when both sides share pixels.
TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
  DibDc dc(4, 1, 32);
  const COLORREF row[4] = {kRed, kGreen, kBlue, kWhite};
  for (int x = 0; x < 4; ++x) SetPixel(dc.dc(), x, 0, row[x]);
  ASSERT_TRUE(BitBlt(dc.dc(), 1, 0, 3, 1, dc.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dc.At(1, 0), kRed);
  EXPECT_EQ(dc.At(2, 0), kGreen);
  EXPECT_EQ(dc.At(3, 0), kBlue);
}

TEST(BitBlt, ClipAndPatBlt) {
  DibDc dc(6, 1, 24);
  dc.Fill(kWhite);
  IntersectClipRect(dc.dc(), 2, 0, 4, 1);
  ASSERT_TRUE(PatBlt(dc.dc(), 0, 0, 6, 1, BLACKNESS));
  EXPECT_EQ(dc.Picture(kBlack, 0, 0, 6, 1), "..##..\n");
  SelectClipRgn(dc.dc(), nullptr);
  ASSERT_TRUE(PatBlt(dc.dc(), 0, 0, 6, 1, DSTINVERT));
  EXPECT_EQ(dc.Picture(kBlack, 0, 0, 6, 1), "##..##\n");
  EXPECT_FALSE(PatBlt(dc.dc(), 0, 0, 1, 1, SRCCOPY)) << "PatBlt takes no source";
  EXPECT_FALSE(BitBlt(dc.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

// A bitmap selected into one context cannot be deleted or selected into another.
TEST(Objects, SelectedBitmapIsProtected) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(a, 4, 4);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory context holds a monochrome bitmap";
  HGDIOBJ old = SelectObject(a, bitmap);
  EXPECT_NE(old, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  SelectObject(a, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectType(bitmap), 0u) << "a deleted handle is no longer valid";
  DeleteDC(a);
  DeleteDC(b);
}
