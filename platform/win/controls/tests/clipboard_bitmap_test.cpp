// The clipboard's bitmap formats, with the drawing area loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "win/gdi.h"
#include "win/system/memory.h"
#include "win/window.h"

namespace {

// A 2 x 2 bottom-up 24-bit DIB: red, green on the bottom row; blue, white on top.
HGLOBAL SmallDib() {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = 2;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  const BYTE rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof h + sizeof rows);
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(p, &h, sizeof h);
  std::memcpy(p + sizeof h, rows, sizeof rows);
  GlobalUnlock(block);
  return block;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

}  // namespace

// Catches a DIB that is not offered as a bitmap (or back), pixels turned or swapped on
// the way, and a damaged DIB read past its end.
TEST(ClipboardBitmap, DibAndBitmapAreMadeFromOneAnother) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_DIB, SmallDib());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  auto* bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(PixelOf(bitmap, 0, 1), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(255, 255, 255));

  HBITMAP copy = CreateBitmap(3, 1, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, copy);
  SetPixel(dc, 2, 0, RGB(10, 20, 30));
  SelectObject(dc, old);
  DeleteDC(dc);
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, copy);
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
  BITMAPINFOHEADER h;
  std::memcpy(&h, p, sizeof h);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 1);
  EXPECT_EQ(std::vector<BYTE>(p + sizeof h + 8, p + sizeof h + 11), (std::vector<BYTE>{30, 20, 10}));
  GlobalUnlock(dib);

  HGLOBAL shortDib = GlobalReAlloc(SmallDib(), sizeof(BITMAPINFOHEADER) + 4, GMEM_MOVEABLE);
  EmptyClipboard();
  SetClipboardData(CF_DIB, shortDib);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  CloseClipboard();
}
