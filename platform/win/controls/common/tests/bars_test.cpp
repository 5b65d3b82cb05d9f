// Image lists, progress bars, trackbars and up-down controls.
#include <gtest/gtest.h>

#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"
#include "win/gdi.h"

using commctrl_test::Parent;
using commctrl_test::Pixel;
namespace hl = win::headless;

namespace {

// A 2-cell strip, 4 x 4 each: cell 0 red with a magenta key corner, cell 1 blue.
HBITMAP Strip() {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 4);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT left{0, 0, 4, 4}, right{4, 0, 8, 4}, corner{0, 0, 1, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255)),
         key = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &left, red);
  FillRect(dc, &right, blue);
  FillRect(dc, &corner, key);
  DeleteObject(red), DeleteObject(blue), DeleteObject(key);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

}  // namespace

// Catches cells cut at the wrong width, a key colour that is drawn, or removal by a wrong index.
TEST(ImageList, AddMaskedDrawsTransparently) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
  HBITMAP strip = Strip();
  EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  HDC screen = GetDC(nullptr);
  HBITMAP target = CreateCompatibleBitmap(screen, 8, 4);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, target);
  RECT all{0, 0, 8, 4};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);
  DeleteObject(green);
  ASSERT_TRUE(ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT));
  ASSERT_TRUE(ImageList_Draw(list, 1, dc, 4, 0, ILD_NORMAL));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));  // key colour left the ground visible
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 1), RGB(0, 0, 255));
  EXPECT_TRUE(ImageList_Remove(list, 0));
  EXPECT_EQ(ImageList_GetImageCount(list), 1);
  EXPECT_FALSE(ImageList_Remove(list, 3));
  EXPECT_FALSE(ImageList_Draw(list, 1, dc, 0, 0, ILD_NORMAL));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(target);
  ReleaseDC(nullptr, screen);
  DeleteObject(strip);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 1, 1), nullptr);
}

// Catches positions outside the range, a step that does not wrap, and a bar not painted.
TEST(Progress, RangePositionAndStep) {
  Parent parent;
  HWND bar = parent.Make(PROGRESS_CLASSA, PBS_SMOOTH, 0, 0, 100, 10);
  SendMessageA(bar, PBM_SETRANGE32, 0, 50);
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 80, 0), 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 50);
  SendMessageA(bar, PBM_SETPOS, 45, 0);
  SendMessageA(bar, PBM_SETSTEP, 10, 0);
  SendMessageA(bar, PBM_STEPIT, 0, 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 5);
  SendMessageA(bar, PBM_SETPOS, 25, 0);
  SendMessageA(bar, PBM_SETBARCOLOR, 0, RGB(0, 128, 0));
  hl::PumpMessages();
  EXPECT_EQ(hl::GetPixel(bar, 10, 5), Pixel(RGB(0, 128, 0)));
  EXPECT_NE(hl::GetPixel(bar, 90, 5), Pixel(RGB(0, 128, 0)));
}

// Catches a trackbar that accepts positions outside its range or reports keys wrongly.
TEST(Trackbar, KeysMoveAndReport) {
  Parent parent;
  HWND slider = parent.Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, 0, 0, 200, 30);
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageA(slider, TBM_SETPOS, TRUE, 20);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 10);
  SendMessageA(slider, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 9);
  ASSERT_EQ(parent.scrolls.size(), 2u);
  EXPECT_EQ(parent.scrolls[0], (std::pair<UINT, WPARAM>{WM_HSCROLL, TB_LINEUP}));
  EXPECT_EQ(parent.scrolls[1].second, WPARAM(TB_ENDTRACK));
  SendMessageA(slider, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 0);
}

// Catches an up-down that ignores its range, the buddy's text or a parent's refusal.
TEST(UpDown, StepsTheBuddyWithinTheRange) {
  Parent parent;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "CommctrlTestBuddy";
  RegisterClassA(&wc);
  HWND buddy = CreateWindowExA(0, "CommctrlTestBuddy", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, parent.hwnd,
                               nullptr, nullptr, nullptr);
  HWND spin = parent.Make(UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0, 0,
                          16, 20);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), buddy);
  RECT buddyRect, spinRect;
  GetWindowRect(buddy, &buddyRect);
  GetWindowRect(spin, &spinRect);
  EXPECT_EQ(spinRect.left, buddyRect.right - 2);  // moved against the buddy's right side
  SendMessageA(spin, UDM_SETRANGE, 0, MAKELPARAM(3, 1));
  SendMessageA(spin, UDM_SETPOS, 0, MAKELPARAM(2, 0));
  char text[16] = {};
  GetWindowTextA(buddy, text, sizeof text);
  EXPECT_STREQ(text, "2");
  SendMessageA(spin, WM_KEYDOWN, VK_UP, 0);
  SendMessageA(spin, WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 3);
  GetWindowTextA(buddy, text, sizeof text);
  EXPECT_STREQ(text, "3");
  parent.onNotify = [](NMHDR* h) -> LRESULT { return h->code == UDN_DELTAPOS; };
  SendMessageA(spin, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(LOWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 3);
  SetWindowTextA(buddy, "x");
  EXPECT_NE(HIWORD(SendMessageA(spin, UDM_GETPOS, 0, 0)), 0);  // text that is no number is an error
  // Without thousands separators a point is no separator: the position stays.
  SetWindowLongA(spin, GWL_STYLE, GetWindowLongA(spin, GWL_STYLE) | UDS_NOTHOUSANDS);
  SetWindowTextA(buddy, "1.8");
  const LRESULT decimal = SendMessageA(spin, UDM_GETPOS, 0, 0);
  EXPECT_NE(HIWORD(decimal), 0);
  EXPECT_EQ(LOWORD(decimal), 3);
}
