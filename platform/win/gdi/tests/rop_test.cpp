// Raster operations against their boolean definitions: bit (P << 2 | S << 1 | D) of
// the operation index is the result for that combination of inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gdi_test_support.h"

using gdi_test::DibDc;

namespace {

uint32_t Reference3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d, int bits) {
  uint32_t out = 0;
  for (int b = 0; b < bits; ++b) {
    int index = int(((p >> b) & 1) << 2 | ((s >> b) & 1) << 1 | ((d >> b) & 1));
    out |= uint32_t((rop >> index) & 1) << b;
  }
  return out;
}

uint32_t Reference2(int rop2, uint32_t p, uint32_t d) {
  uint32_t out = 0;
  for (int b = 0; b < 24; ++b) {
    int index = int(((p >> b) & 1) << 1 | ((d >> b) & 1));
    out |= uint32_t(((rop2 - 1) >> index) & 1) << b;
  }
  return out;
}

// Monochrome bitmap rows from a string of '0' and '1'.
HBITMAP MonoRow(const char* bits, int rows = 1) {
  int width = int(strlen(bits));
  std::vector<uint8_t> data(size_t(((width + 15) / 16) * 2 * rows), 0);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x)
      if (bits[x] == '1') data[size_t(y * ((width + 15) / 16) * 2 + x / 8)] |= uint8_t(0x80 >> (x % 8));
  return CreateBitmap(width, rows, 1, 1, data.data());
}

COLORREF Swap(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

// Catches a wrong truth-table bit order or a missing operation on monochrome bitmaps.
TEST(TernaryRop, AllOperationsOnMonochromeMatchTheTable) {
  HDC src = CreateCompatibleDC(nullptr), dest = CreateCompatibleDC(nullptr);
  HBITMAP srcBits = MonoRow("00110011");
  HBITMAP patternBits = MonoRow("00001111", 8);
  HBRUSH pattern = CreatePatternBrush(patternBits);
  SelectObject(src, srcBits);
  SelectObject(dest, pattern);
  for (int rop = 0; rop < 256; ++rop) {
    HBITMAP destBits = MonoRow("01010101");
    HGDIOBJ old = SelectObject(dest, destBits);
    ASSERT_TRUE(BitBlt(dest, 0, 0, 8, 1, src, 0, 0, DWORD(rop) << 16));
    for (int i = 0; i < 8; ++i) {
      bool expected = (rop >> i) & 1;
      EXPECT_EQ(GetPixel(dest, i, 0), expected ? RGB(255, 255, 255) : RGB(0, 0, 0)) << "rop " << rop << " bit " << i;
    }
    SelectObject(dest, old);
    DeleteObject(destBits);
  }
  DeleteDC(src);
  DeleteDC(dest);
  DeleteObject(pattern);
  DeleteObject(patternBits);
  DeleteObject(srcBits);
}

// Catches operations applied per colour instead of per bit on 24-bit pixels.
TEST(TernaryRop, AllOperationsOn24BitsMatchTheTableBitwise) {
  std::mt19937 random(7);
  DibDc src(1, 1, 24), dest(1, 1, 24);
  for (int trial = 0; trial < 4; ++trial) {
    uint32_t p = random() & 0xFFFFFF, s = random() & 0xFFFFFF, d = random() & 0xFFFFFF;
    HBRUSH brush = CreateSolidBrush(Swap(p));
    HGDIOBJ oldBrush = SelectObject(dest.dc(), brush);
    SetPixel(src.dc(), 0, 0, Swap(s));
    for (int rop = 0; rop < 256; ++rop) {
      SetPixel(dest.dc(), 0, 0, Swap(d));
      ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, src.dc(), 0, 0, DWORD(rop) << 16));
      EXPECT_EQ(dest.At(0, 0), Swap(Reference3(uint8_t(rop), p, s, d, 24))) << "rop " << rop;
    }
    SelectObject(dest.dc(), oldBrush);
    DeleteObject(brush);
  }
}

// Catches the 32-bit row loops parting from the pixel loop that 24 bits take:
// every operation with a solid and a hatched brush, a copy and a mirrored
// enlargement that reaches outside its source, through an elliptic clip.
TEST(TernaryRop, ThirtyTwoBitRowsMatchTheTwentyFourBitPixels) {
  constexpr int kW = 29, kH = 23, kSrcW = 13, kSrcH = 11;
  std::mt19937 random(11);
  DibDc src32(kSrcW, kSrcH, 32), src24(kSrcW, kSrcH, 24);
  for (int y = 0; y < kSrcH; ++y)
    for (int x = 0; x < kSrcW; ++x) {
      COLORREF c = random() & 0xFFFFFF;
      SetPixel(src32.dc(), x, y, c);
      SetPixel(src24.dc(), x, y, c);
    }
  std::vector<uint32_t> background(size_t(kW * kH));  // raw pixels, blue in the low byte
  for (uint32_t& c : background) c = random() & 0xFFFFFF;
  DibDc dest32(kW, kH, 32), dest24(kW, kH, 24);
  HRGN clip = CreateEllipticRgn(1, 2, kW - 2, kH - 1);
  SelectClipRgn(dest32.dc(), clip);
  SelectClipRgn(dest24.dc(), clip);
  HBRUSH brushes[] = {CreateSolidBrush(RGB(0x35, 0x9A, 0xC4)), CreateHatchBrush(HS_DIAGCROSS, RGB(200, 10, 90))};
  for (HBRUSH brush : brushes) {
    HGDIOBJ old32 = SelectObject(dest32.dc(), brush), old24 = SelectObject(dest24.dc(), brush);
    for (int rop = 0; rop < 256; ++rop) {
      for (int blit = 0; blit < 2; ++blit) {
        for (DibDc* d : {&dest32, &dest24}) {
          const int bytes = d == &dest32 ? 4 : 3;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              std::memcpy(d->bits() + y * d->stride() + x * bytes, &background[size_t(y * kW + x)], size_t(bytes));
        }
        for (auto [d, s] : {std::pair{&dest32, &src32}, std::pair{&dest24, &src24}}) {
          if (blit == 0)
            ASSERT_TRUE(BitBlt(d->dc(), 2, 3, kSrcW, kSrcH, s->dc(), 0, 0, DWORD(rop) << 16));
          else
            ASSERT_TRUE(StretchBlt(d->dc(), 25, 1, -20, 19, s->dc(), -2, 1, 12, 9, DWORD(rop) << 16));
        }
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            ASSERT_EQ(std::memcmp(dest32.bits() + y * dest32.stride() + x * 4,
                                  dest24.bits() + y * dest24.stride() + x * 3, 3),
                      0)
                << "rop " << rop << " blit " << blit << " at " << x << "," << y;
      }
    }
    SelectObject(dest32.dc(), old32);
    SelectObject(dest24.dc(), old24);
    DeleteObject(brush);
  }
  DeleteObject(clip);
}

// Catches binary modes whose table is off by one or reversed.
TEST(BinaryRop, AllSixteenModesMatchTheTable) {
  DibDc dc(4, 1, 24);
  const uint32_t pen = 0x5AC3F0, d = 0x3C96A5;
  HPEN hpen = CreatePen(PS_SOLID, 1, Swap(pen));
  HGDIOBJ old = SelectObject(dc.dc(), hpen);
  for (int mode = R2_BLACK; mode <= R2_WHITE; ++mode) {
    dc.Fill(Swap(d));
    SetROP2(dc.dc(), mode);
    MoveToEx(dc.dc(), 0, 0, nullptr);
    LineTo(dc.dc(), 2, 0);
    EXPECT_EQ(dc.At(0, 0), Swap(Reference2(mode, pen, d))) << "mode " << mode;
    EXPECT_EQ(dc.At(2, 0), Swap(d)) << "the last point of a line is not drawn";
  }
  SelectObject(dc.dc(), old);
  DeleteObject(hpen);
}

// The silhouette operation 0xE20746 paints the brush where the source is white and
// keeps the destination where it is black.
TEST(TernaryRop, BrushThroughMonochromeSilhouette) {
  DibDc dest(4, 1, 24);
  dest.Fill(RGB(10, 20, 30));
  HDC mono = CreateCompatibleDC(nullptr);
  HBITMAP silhouette = MonoRow("0110");
  SelectObject(mono, silhouette);
  HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
  SelectObject(dest.dc(), brush);
  SetTextColor(dest.dc(), RGB(0, 0, 0));
  SetBkColor(dest.dc(), RGB(255, 255, 255));
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 1, mono, 0, 0, 0x00E20746));
  EXPECT_EQ(dest.At(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(dest.At(1, 0), RGB(200, 100, 50));
  EXPECT_EQ(dest.At(2, 0), RGB(200, 100, 50));
  EXPECT_EQ(dest.At(3, 0), RGB(10, 20, 30));
  SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(brush);
  DeleteDC(mono);
  DeleteObject(silhouette);
}
