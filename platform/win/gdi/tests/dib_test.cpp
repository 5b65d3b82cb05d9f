// Device-independent bitmaps at every depth, RLE8, and palettes.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_test_support.h"

namespace {

// The header with room for 256 colours directly behind it repeats the layout of BITMAPINFO, whose
// own table has a single entry, so get() can pass this object as one. A positive height means
// bottom-up rows, a negative one top-down. Colours stay zero until a test fills them.
struct Info {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};
  Info(int width, int height, int bpp, DWORD compression = BI_RGB) {
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bpp);
    header.biCompression = compression;
  }
  const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

const COLORREF kColors[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)};

}  // namespace

// Catches row order, padding and colour conversions of each depth: pixels written at
// one depth and read back through GetDIBits at every other depth keep their colour.
TEST(Dib, EveryDepthRoundTripsThroughGetDIBits) {
  gdi_test::DibDc source(5, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) SetPixel(source.dc(), x, y, kColors[(x + y) % 4]);
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    Info info(5, 3, bpp);
    // At one bit the table is set to black and white, the two colours the expectation below is
    // built on.
    if (bpp == 1) {
      info.colors[0] = {0, 0, 0, 0};
      info.colors[1] = {255, 255, 255, 0};
    }
    // Rows are padded to 32 bits: 5 pixels at 24 bits are 120 bits, so 4 words or 16 bytes, and 48
    // for three rows. The 0xEE filler keeps bytes that were not written from passing as black.
    std::vector<uint8_t> bits(size_t(((5 * bpp + 31) / 32) * 4 * 3), 0xEE);
    ASSERT_EQ(GetDIBits(source.dc(), source.bitmap(), 0, 3, bits.data(), info.get(), DIB_RGB_COLORS), 3) << bpp;
    gdi_test::DibDc back(5, 3, 32);
    ASSERT_EQ(SetDIBits(back.dc(), back.bitmap(), 0, 3, bits.data(), info.get(), DIB_RGB_COLORS), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        COLORREF expected = kColors[(x + y) % 4];
        // Two colours cannot hold red and blue, so at this depth white stays white and the rest is
        // expected as black.
        if (bpp == 1) expected = (expected == RGB(255, 255, 255)) ? expected : RGB(0, 0, 0);
        EXPECT_EQ(back.At(x, y), expected) << bpp << " bpp at " << x << "," << y;
      }
  }
}

TEST(Dib, FormatQueryAndBottomUpSections) {
  // Three pixels of 24 bits take 9 bytes, padded to 12 a row. With the positive height the top row
  // starts at byte 12, its first pixel stored as blue, green, red, and both rows take 24 bytes.
  Info info(3, 2, 24);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(dc, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  const uint8_t* bytes = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(bytes[12], 3) << "the top row is the last one in memory";
  EXPECT_EQ(bytes[13], 2);
  EXPECT_EQ(bytes[14], 1);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(section, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biSizeImage, 24u);
  // With a bit count of 0 and no buffer, GetDIBits only reports the bitmap's format in the header
  // and copies no pixels.
  Info query(0, 0, 0);
  query.header.biBitCount = 0;
  EXPECT_NE(GetDIBits(dc, section, 0, 0, nullptr, query.get(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.header.biWidth, 3);
  EXPECT_EQ(query.header.biBitCount, 24);
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
  // 7 is not a bitmap depth. The pointer still holds the address from the first section, so
  // finding it null shows that the failing call cleared it.
  Info bad(3, 2, 7);
  EXPECT_EQ(CreateDIBSection(nullptr, bad.get(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
}

// RLE8 scan lines, bottom row first; drawn with the source origin at the lower left.
TEST(Dib, Rle8AndStretchDIBitsOrigin) {
  // 4,1 is four pixels of colour 1 and 0,0 ends the bottom row. 0,3 announces three literal
  // indices, 0, 1 and 2, followed by a byte that pads the run to an even length; 0,1 ends the
  // bitmap. The fourth pixel of the top row is not coded, and so not checked.
  const uint8_t rle[] = {4, 1, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1};
  Info info(4, 2, 8, BI_RLE8);
  info.header.biSizeImage = sizeof rle;
  info.header.biClrUsed = 3;
  info.colors[0] = {0, 0, 0, 0};
  // RGBQUAD lists blue first, so this entry is red and the next one green.
  info.colors[1] = {0, 0, 255, 0};
  info.colors[2] = {0, 255, 0, 0};
  gdi_test::DibDc dc(4, 2, 24);
  ASSERT_EQ(StretchDIBits(dc.dc(), 0, 0, 4, 2, 0, 0, 4, 2, rle, info.get(), DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(dc.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.At(2, 0), RGB(0, 255, 0));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dc.At(x, 1), RGB(255, 0, 0));
  // Only the bottom row: ySrc 0 counts from the bottom of a bottom-up DIB.
  dc.Fill(RGB(255, 255, 255));
  StretchDIBits(dc.dc(), 0, 0, 4, 1, 0, 0, 4, 1, rle, info.get(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(dc.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.At(0, 1), RGB(255, 255, 255));
  // A run that the data does not finish is refused.
  info.header.biSizeImage = 7;
  // Seven bytes end after the first of the three literal indices.
  EXPECT_EQ(StretchDIBits(dc.dc(), 0, 0, 4, 2, 0, 0, 4, 2, rle, info.get(), DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(Dib, SetDIBitsToDeviceAndMonochromeDibColours) {
  // A 1-bit DIB draws with its own colour table, not with the text colours.
  Info info(8, 1, 1);
  info.colors[0] = {0, 0, 255, 0};
  info.colors[1] = {0, 255, 0, 0};
  // The highest bit is the leftmost pixel: 0xF0 gives four pixels of colour 1, green, then four of
  // colour 0, red. The row is padded to four bytes.
  const uint8_t bits[4] = {0xF0, 0, 0, 0};
  gdi_test::DibDc dc(8, 1, 24);
  SetTextColor(dc.dc(), RGB(1, 1, 1));
  ASSERT_EQ(SetDIBitsToDevice(dc.dc(), 0, 0, 8, 1, 0, 0, 0, 1, bits, info.get(), DIB_RGB_COLORS), 1);
  EXPECT_EQ(dc.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(dc.At(7, 0), RGB(255, 0, 0));
}

TEST(Palette, CreateSelectRealizeAndMatch) {
  // LOGPALETTE already contains one entry, so 255 more make room for 256.
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(storage.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = 256;
  // Entry i is (i, 255 - i, 0), so each entry differs and its index can be read from its red
  // value; (100, 155, 0) is exactly entry 100.
  for (int i = 0; i < 256; ++i) lp->palPalEntry[i] = {BYTE(i), BYTE(255 - i), 0, 0};
  HPALETTE palette = CreatePalette(lp);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(100, 155, 0)), 100u);
  PALETTEENTRY e[2];
  // From 254 on only two entries are left, so two of the five asked for are copied, and e[1] is
  // entry 255.
  EXPECT_EQ(GetPaletteEntries(palette, 254, 5, e), 2u);
  EXPECT_EQ(e[1].peRed, 255);
  gdi_test::DibDc dc(2, 1, 24);
  HPALETTE old = SelectPalette(dc.dc(), palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc.dc()), 256u);
  EXPECT_EQ(RealizePalette(dc.dc()), 0u) << "nothing changes on a second realisation";
  SetPixel(dc.dc(), 0, 0, PALETTEINDEX(10));
  EXPECT_EQ(dc.At(0, 0), RGB(10, 245, 0));
  // Entry 11 is (11, 244, 0) and entry 12 is (12, 243, 0). Both are at a squared distance of 5
  // from the colour asked for, and the lower index is expected.
  EXPECT_EQ(GetNearestColor(dc.dc(), PALETTERGB(11, 243, 2)), RGB(11, 244, 0));
  // The old palette goes back into the context before the test's own is deleted.
  SelectPalette(dc.dc(), old, FALSE);
  DeleteObject(palette);
  lp->palVersion = 0x200;
  EXPECT_EQ(CreatePalette(lp), nullptr);
}

TEST(Bitmap, EightBitSurfacesMatchNearestColours) {
  std::vector<RGBQUAD> grey;
  // Index and grey level are the same number, so the stored byte can be compared with a level
  // directly.
  for (int i = 0; i < 256; ++i) grey.push_back({BYTE(i), BYTE(i), BYTE(i), 0});
  gdi_test::DibDc dc(2, 1, 8, grey);
  // Level 102 has a squared distance of 4 + 0 + 4 = 8, while 101 and 103 both have 11.
  SetPixel(dc.dc(), 0, 0, RGB(100, 102, 104));
  EXPECT_EQ(dc.bits()[0], 102);
  EXPECT_EQ(dc.At(0, 0), RGB(102, 102, 102));
}

// 16-bit sections with 5-6-5 masks and RLE4 scan lines.
TEST(Dib, BitfieldsAndRle4) {
  // With BI_BITFIELDS the three channel masks stand right behind the header, where the colour
  // table would otherwise begin.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info565{};
  info565.header = Info(2, -1, 16, BI_BITFIELDS).header;
  info565.masks[0] = 0xF800;
  info565.masks[1] = 0x07E0;
  info565.masks[2] = 0x001F;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info565), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HGDIOBJ old = SelectObject(dc, section);
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  SetPixel(dc, 1, 0, RGB(0, 255, 0));
  const uint16_t* words = static_cast<const uint16_t*>(bits);
  EXPECT_EQ(words[0], 0xF800);
  EXPECT_EQ(words[1], 0x07E0);
  // Green is stored as 63 and must widen to 255; a plain shift by two bits would give 252.
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0)) << "full intensity survives 6 bits";
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);

  // Two pixels of colour 1 then 2 in one run, then an absolute run of three nibbles.
  const uint8_t rle[] = {2, 0x12, 0, 3, 0x34, 0x50, 0, 1};
  // The bytes 2, 0x12 give colours 1 and 2, one per nibble. 0, 3 announces three literals, 3, 4
  // and 5, and the last nibble of 0x50 is filler. Pixel x therefore has colour x + 1.
  Info info(5, 1, 4, BI_RLE4);
  info.header.biSizeImage = sizeof rle;
  const COLORREF table[6] = {0, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)};
  for (int i = 0; i < 6; ++i) info.colors[i] = {GetBValue(table[i]), GetGValue(table[i]), GetRValue(table[i]), 0};
  info.header.biClrUsed = 6;
  gdi_test::DibDc target(5, 1, 24);
  ASSERT_EQ(StretchDIBits(target.dc(), 0, 0, 5, 1, 0, 0, 5, 1, rle, info.get(), DIB_RGB_COLORS, SRCCOPY), 1);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(target.At(x, 0), table[x + 1]) << x;
}
