#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_support.h"

namespace controlstest {

namespace {

std::vector<int> g_codes;  // SB_ codes the list box received
std::vector<int> g_tops;   // its top index after each
WNDPROC g_listProc = nullptr;

LRESULT CALLBACK LoggingListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT r = CallWindowProcA(g_listProc, hwnd, msg, wParam, lParam);
  if (msg == WM_VSCROLL) {
    g_codes.push_back(LOWORD(wParam));
    g_tops.push_back(static_cast<int>(SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0)));
  }
  return r;
}

class WindowScrollBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_codes.clear();
    g_tops.clear();
    owner_ = MakeOwner();
  }
  // A list box of `count` items, ten of which fit, with its WM_VSCROLL logged.
  HWND MakeList(int count, DWORD extraStyle = 0) {
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | extraStyle, 10, 10,
                                160, 10, owner_, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    int item = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(list, nullptr, 0, 0, 160, 10 * item + 2, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < count; ++i) {
      std::string text = "Voce " + std::to_string(i) + (i % 3 == 0 ? " citt\xE0" : "");
      SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LoggingListProc)));
    return list;
  }
  // The vertical bar's strip in the list's client coordinates: x in the middle,
  // top and bottom along it.
  struct Strip {
    int x, top, bottom;
  };
  Strip VerticalStrip(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    return Strip{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, 0, client.bottom};
  }
  SCROLLINFO Info(HWND list) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(list, SB_VERT, &info);
    return info;
  }
  HWND owner_ = nullptr;
};

// The bar follows the items: range over them, page of what fits, shown only when
// needed unless LBS_DISABLENOSCROLL keeps it.
TEST_F(WindowScrollBarTest, BarFollowsTheItems) {
  HWND list = MakeList(30);
  SCROLLINFO info = Info(list);
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 29);
  EXPECT_EQ(info.nPage, 10u);
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  SendMessageA(list, LB_SETTOPINDEX, 5, 0);
  EXPECT_EQ(Info(list).nPos, 5);

  HWND few = MakeList(4);
  EXPECT_FALSE(GetWindowLongA(few, GWL_STYLE) & WS_VSCROLL);
  for (int i = 0; i < 10; ++i) SendMessageA(few, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("altra"));
  EXPECT_TRUE(GetWindowLongA(few, GWL_STYLE) & WS_VSCROLL);  // needed now

  DestroyWindow(list);
  DestroyWindow(few);
  HWND kept = MakeList(4, LBS_DISABLENOSCROLL);
  EXPECT_TRUE(GetWindowLongA(kept, GWL_STYLE) & WS_VSCROLL);
  win::headless::PumpMessages();
  Strip strip = VerticalStrip(kept);
  win::headless::Click(kept, strip.x, strip.bottom - 3);  // a disabled bar does nothing
  win::headless::PumpMessages();
  EXPECT_TRUE(g_codes.empty());
}

// Arrow and track clicks send the SB_ codes in order and move the top index by a
// line and by a page, a thumb drag tracks then lands, the wheel moves three lines.
TEST_F(WindowScrollBarTest, ClicksAndDragScrollTheList) {
  HWND list = MakeList(30);
  win::headless::PumpMessages();
  Strip strip = VerticalStrip(list);
  win::headless::Click(list, strip.x, strip.bottom - 3);  // down arrow
  win::headless::PumpMessages();
  EXPECT_EQ(g_codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);

  g_codes.clear();
  win::headless::Click(list, strip.x, strip.bottom - 20);  // track below the thumb
  win::headless::PumpMessages();
  EXPECT_EQ(g_codes, (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 11);

  g_codes.clear();
  win::headless::Click(list, strip.x, strip.top + 3);  // up arrow
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 10);

  // The thumb's middle, from the bar's geometry: a third of the track, at 10 of 20.
  g_codes.clear();
  g_tops.clear();
  int arrow = GetSystemMetrics(SM_CXVSCROLL);
  int track = strip.bottom - 2 * arrow;
  int thumb = track * 10 / 30;
  int thumbMiddle = arrow + (track - thumb) * 10 / 20 + thumb / 2;
  win::headless::Drag(list, POINT{strip.x, thumbMiddle}, POINT{strip.x, strip.bottom + 40}, 4);
  win::headless::PumpMessages();
  ASSERT_GE(g_codes.size(), 3u);
  EXPECT_EQ(g_codes.front(), SB_THUMBTRACK);
  EXPECT_EQ(g_codes[g_codes.size() - 2], SB_THUMBPOSITION);
  EXPECT_EQ(g_codes.back(), SB_ENDSCROLL);
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 20);  // the last page
  EXPECT_EQ(Info(list).nPos, 20);

  SetForegroundWindow(owner_);
  SetFocus(list);  // the wheel goes to the focus
  win::headless::Wheel(list, 20, 20, WHEEL_DELTA);  // three lines up
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 17);
  EXPECT_EQ(Info(list).nPos, 17);

  std::string picture = PictureFolder() + "/scrolled_list.png";
  EXPECT_TRUE(win::headless::SavePng(owner_, picture.c_str()));
}

// Holding an arrow repeats its code by the timer until the button comes up.
TEST_F(WindowScrollBarTest, HeldArrowRepeats) {
  static HWND s_list = nullptr;
  static Strip s_strip{};
  s_list = MakeList(40);
  win::headless::PumpMessages();
  s_strip = VerticalStrip(s_list);
  win::headless::MouseDown(s_list, s_strip.x, s_strip.bottom - 3);
  SetTimer(nullptr, 0, 700, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    win::headless::MouseUp(s_list, s_strip.x, s_strip.bottom - 3);
  });
  win::headless::PumpMessagesUntil([] { return !g_codes.empty() && g_codes.back() == SB_ENDSCROLL; });
  ASSERT_GE(g_codes.size(), 4u);
  EXPECT_EQ(g_codes.back(), SB_ENDSCROLL);
  EXPECT_GE(SendMessageA(s_list, LB_GETTOPINDEX, 0, 0), 3);
  EXPECT_EQ(static_cast<size_t>(SendMessageA(s_list, LB_GETTOPINDEX, 0, 0)), g_codes.size() - 1);
}

std::vector<std::pair<UINT, int>> g_plainScrolls;  // message and SB_ code

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HSCROLL || msg == WM_VSCROLL) g_plainScrolls.emplace_back(msg, LOWORD(wParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Any window's bars: drawn in the strips beside the client area, clicks reported
// as WM_HSCROLL / WM_VSCROLL, a disabled arrow silent, a hidden bar giving its
// strip back to the client area.
TEST_F(WindowScrollBarTest, AnyWindowsBars) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "PlainScrolled";
  RegisterClassA(&wc);
  g_plainScrolls.clear();
  HWND plain = CreateWindowExA(0, "PlainScrolled", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 200, 10, 200,
                               150, owner_, nullptr, nullptr, nullptr);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50, 0};
  SetScrollInfo(plain, SB_HORZ, &info, TRUE);
  SetScrollInfo(plain, SB_VERT, &info, TRUE);
  UpdateWindow(owner_);
  win::headless::PumpMessages();
  RECT client;
  GetClientRect(plain, &client);
  int bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(client.right, 200 - bar);
  POINT arrow{client.right + 1, 1};  // the up arrow's raised edge
  MapWindowPoints(plain, owner_, &arrow, 1);
  COLORREF edge = GetSysColor(COLOR_3DHILIGHT);
  EXPECT_EQ(win::headless::GetPixel(owner_, arrow.x, arrow.y),
            static_cast<uint32_t>(GetRValue(edge) << 16 | GetGValue(edge) << 8 | GetBValue(edge)));

  win::headless::Click(plain, client.right - 3, client.bottom + bar / 2);  // right arrow
  win::headless::Click(plain, 3, client.bottom + bar / 2);                 // left arrow
  win::headless::PumpMessages();
  EXPECT_EQ(g_plainScrolls, (std::vector<std::pair<UINT, int>>{{WM_HSCROLL, SB_LINERIGHT}, {WM_HSCROLL, SB_ENDSCROLL},
                                                                 {WM_HSCROLL, SB_LINELEFT}, {WM_HSCROLL, SB_ENDSCROLL}}));
  g_plainScrolls.clear();
  EXPECT_TRUE(EnableScrollBar(plain, SB_HORZ, ESB_DISABLE_RTDN));
  win::headless::Click(plain, client.right - 3, client.bottom + bar / 2);
  win::headless::PumpMessages();
  EXPECT_TRUE(g_plainScrolls.empty());

  EXPECT_TRUE(ShowScrollBar(plain, SB_VERT, FALSE));
  GetClientRect(plain, &client);
  EXPECT_EQ(client.right, 200);
  EXPECT_FALSE(GetWindowLongA(plain, GWL_STYLE) & WS_VSCROLL);
  DestroyWindow(plain);
}

}  // namespace

}  // namespace controlstest
