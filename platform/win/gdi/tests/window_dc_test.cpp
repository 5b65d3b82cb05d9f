// Window contexts from the window manager: painting draws into the window's pixels,
// at the window's origin and inside the update region only.
#include <gtest/gtest.h>

#include "win/detail/headless.h"
#include "win/gdi.h"
#include "win/window.h"

namespace hl = win::headless;

namespace {

// The tests check that drawing through BeginPaint and GetDC contexts ends up in the pixels of the
// top-level window, as the headless layer reads them back. The fixture registers a window class
// whose paint handler fills red, so messages have to be pumped before red can be expected. Each
// test then draws in another colour and compares pixels on both sides of an edge, which shows
// where the drawing started and where it was clipped.
const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

LRESULT CALLBACK RedPainter(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH red = CreateSolidBrush(kRed);
    // Far larger than the windows made here, so the context's clipping decides what turns red.
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wp, lp);
}

// COLORREF keeps red in the low byte, while the headless pixels are compared with red in the high
// one: kRed, 0x0000FF, becomes 0xFF0000.
uint32_t Pixel(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

class WindowDc : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RedPainter;
    wc.lpszClassName = "GdiTestPainter";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (HWND w : windows_) DestroyWindow(w);
    hl::PumpMessages();
  }
  HWND Make(DWORD style, HWND parent, int x, int y, int w, int h) {
    HWND hwnd = CreateWindowExA(0, "GdiTestPainter", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    // Children are left out because destroying the parent destroys them too.
    if (!parent) windows_.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> windows_;
};

}  // namespace

// Catches a provider that is not installed, or that ignores the origin of children.
TEST_F(WindowDc, PaintingDrawsIntoTheWindowsPixels) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 60, 40);
  ASSERT_NE(top, nullptr);
  hl::PumpMessages();
  EXPECT_EQ(hl::GetPixel(top, 5, 5), Pixel(kRed));
  HDC dc = GetDC(top);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT r{10, 10, 20, 20};
  FillRect(dc, &r, blue);
  EXPECT_EQ(GetPixel(dc, 10, 10), kBlue);
  EXPECT_EQ(GetPixel(dc, 100, 10), CLR_INVALID) << "outside the window";
  ReleaseDC(top, dc);
  EXPECT_EQ(hl::GetPixel(top, 15, 15), Pixel(kBlue));
  // The fill's right edge, 20, is exclusive, so x = 25 must still show the painted red.
  EXPECT_EQ(hl::GetPixel(top, 25, 15), Pixel(kRed));
  DeleteObject(blue);
}

TEST_F(WindowDc, ChildContextsStartAtTheChildsOrigin) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 60, 40);
  hl::PumpMessages();
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, 20, 10, 10, 10);
  ASSERT_NE(child, nullptr);
  hl::PumpMessages();
  HDC dc = GetDC(child);
  ASSERT_NE(dc, nullptr);
  // Overshoots the child on all four sides; only clipping can confine it.
  RECT all{-50, -50, 100, 100};
  FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(child, dc);
  // The child covers x 20 to 29 and y 10 to 19 of its parent, so these are its first and last
  // pixels.
  EXPECT_EQ(hl::GetPixel(top, 20, 10), 0u);
  EXPECT_EQ(hl::GetPixel(top, 29, 19), 0u);
  EXPECT_EQ(hl::GetPixel(top, 19, 10), Pixel(kRed)) << "the child's context stays inside the child";
  EXPECT_EQ(hl::GetPixel(top, 30, 19), Pixel(kRed));
  DestroyWindow(child);
}
