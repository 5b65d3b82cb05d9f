#include "mfc/CDC.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "mfc/CWnd.h"
#include "win/detail/headless.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Paints its client area red, with a blue frame drawn by Draw3dRect.
class CPaintedWnd : public CWnd {
 public:
  int paints = 0;
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kRed);
    dc.Draw3dRect(&client, kBlue, kBlue);
    ++paints;
  }
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

uint32_t Rgb(COLORREF color) { return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color); }

// Catches a paint context that does not draw on the window or is not released.
TEST(CDCTest, PaintDcDrawsOnTheWindow) {
  CPaintedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 1);
  EXPECT_EQ(win::headless::GetPixel(wnd.m_hWnd, 20, 15), Rgb(kRed));
  EXPECT_EQ(win::headless::GetPixel(wnd.m_hWnd, 0, 0), Rgb(kBlue));
  EXPECT_EQ(win::headless::GetPixel(wnd.m_hWnd, 39, 29), Rgb(kBlue));
  EXPECT_EQ(win::headless::GetPixel(wnd.m_hWnd, 38, 28), Rgb(kRed));
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 1);  // validated by EndPaint
}

// Catches a client context that leaves the background colour changed, or selection
// calls that do not give back what was selected.
TEST(CDCTest, ClientDcStateAndSelection) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
  CClientDC dc(&wnd);
  dc.SetBkColor(RGB(1, 2, 3));
  dc.FillSolidRect(2, 2, 5, 5, RGB(0, 255, 0));
  EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 255, 0));

  CPen pen(PS_SOLID, 1, kBlue);
  CPen* previous = dc.SelectObject(&pen);
  ASSERT_NE(previous, nullptr);
  EXPECT_NE(previous->m_hObject, pen.m_hObject);
  EXPECT_EQ(dc.SelectObject(previous), &pen);  // the permanent object comes back
  EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
}

// Catches point sizes turned into pixel heights with the wrong scale or sign.
TEST(CDCTest, CreatePointFont) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, "Times New Roman"));
  LOGFONT logFont = {};
  ASSERT_GT(font.GetLogFont(&logFont), 0);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(logFont.lfHeight, -((dpi * 120 + 360) / 720));
  EXPECT_STREQ(logFont.lfFaceName, "Times New Roman");
  EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);

  CFont small;
  ASSERT_TRUE(small.CreatePointFont(110, "Gilliam 2"));
  small.GetLogFont(&logFont);
  EXPECT_EQ(logFont.lfHeight, -((dpi * 110 + 360) / 720));  // rounded, not cut
}

// Catches drawing objects that leak or delete handles they do not own.
TEST(CDCTest, GdiObjectOwnership) {
  HBRUSH raw = CreateSolidBrush(kRed);
  {
    CBrush* temporary = CBrush::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(static_cast<HBRUSH>(*temporary), raw);
    CGdiObject::DeleteTempMap();
  }
  EXPECT_NE(GetObjectType(raw), 0u);  // the temporary did not delete it
  {
    CBrush owner;
    ASSERT_TRUE(owner.Attach(raw));
    CBrush other;
    EXPECT_FALSE(other.Attach(raw));  // one owner per handle
  }
  EXPECT_EQ(GetObjectType(raw), 0u);  // the owner deleted it

  CRgn a, b, both;
  ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
  ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
  ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  both.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  EXPECT_TRUE(both.PtInRegion(7, 7));
  EXPECT_FALSE(both.PtInRegion(2, 2));
}

}  // namespace
