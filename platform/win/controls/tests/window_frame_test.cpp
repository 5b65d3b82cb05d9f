// The default frame of a window: its caption and edges drawn, a resize leaving no
// pixels of the old frame, the caption's parts found by hit testing, and the mouse
// on the caption moving the window, on the frame sizing it, on its buttons acting.
#include <string>

#include "controls_test_support.h"

using namespace controlstest;
namespace hl = win::headless;

namespace {

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

constexpr char kClass[] = "WindowFrameTest";

HWND MakeWindow(DWORD style, DWORD exStyle, RECT place, const char* title) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, kClass, &wc)) {
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
  }
  return CreateWindowExA(exStyle, kClass, title, style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeFrame(RECT place) {
  HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, place, "Progetto \xe8 pronto");
  SetActiveWindow(frame);
  hl::PumpMessages();
  return frame;
}

// The whole window's pixels, rows top-down.
std::vector<COLORREF> WindowPixels(HWND hwnd) {
  RECT window;
  GetWindowRect(hwnd, &window);
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(hwnd);
  for (int y = 0; y < window.bottom - window.top; ++y)
    for (int x = 0; x < window.right - window.left; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(hwnd, dc);
  return pixels;
}

int CountInRow(HWND hwnd, int y, int fromX, int toX, COLORREF colour) {
  HDC dc = GetWindowDC(hwnd);
  int count = 0;
  for (int x = fromX; x < toX; ++x) count += GetPixel(dc, x, y) == colour;
  ReleaseDC(hwnd, dc);
  return count;
}

class WindowFrameTest : public ControlsTest {};

// Catches a frame left unpainted (a white band where the caption belongs), a caption
// without its title, and a caption that does not follow activation or a new title.
TEST_F(WindowFrameTest, TheFrameAndCaptionAreDrawn) {
  HWND frame = MakeFrame(RECT{40, 40, 440, 300});
  hl::SavePng(frame, (PictureFolder() + "/window-frame.png").c_str(), true);
  // Caption row through the title's letters: the bar's colour with the title's white in it.
  const int row = 4 + 9;
  EXPECT_GT(CountInRow(frame, row, 4, 396, GetSysColor(COLOR_ACTIVECAPTION)), 200);
  const int titleInk = CountInRow(frame, row, 24, 200, GetSysColor(COLOR_CAPTIONTEXT));
  EXPECT_GT(titleInk, 5);

  HWND other = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{500, 400, 700, 500}, "Altro");
  SetActiveWindow(other);
  hl::PumpMessages();
  EXPECT_EQ(CountInRow(frame, row, 4, 396, GetSysColor(COLOR_ACTIVECAPTION)), 0);
  EXPECT_GT(CountInRow(frame, row, 4, 396, GetSysColor(COLOR_INACTIVECAPTION)), 200);
  DestroyWindow(other);
  SetActiveWindow(frame);
  SetWindowTextA(frame, "");
  hl::PumpMessages();
  EXPECT_EQ(CountInRow(frame, row, 24, 200, GetSysColor(COLOR_CAPTIONTEXT)), 0) << "the old title stays";
  DestroyWindow(frame);
}

// A frame with a child whose edge the default frame painting draws.
struct FrameWithChild {
  explicit FrameWithChild(SIZE size) {
    frame = MakeFrame(RECT{40, 40, 40 + size.cx, 40 + size.cy});
    child = CreateWindowExA(WS_EX_CLIENTEDGE, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame, nullptr,
                            nullptr, nullptr);
    Fit();
  }
  ~FrameWithChild() { DestroyWindow(frame); }
  // The child takes the client area's lower half, as a status bar or a view would.
  void Fit() {
    RECT client;
    GetClientRect(frame, &client);
    SetWindowPos(child, nullptr, 0, client.bottom / 2, client.right, client.bottom - client.bottom / 2, SWP_NOZORDER);
    hl::PumpMessages();
  }
  HWND frame;
  HWND child;
};

// Catches a resize that leaves pixels of the old frame or of the child's old edge
// behind, growing and shrinking: the window shows what a window made at the new
// size shows.
TEST_F(WindowFrameTest, AResizeLeavesNoPixelsOfTheOldFrame) {
  FrameWithChild resized(SIZE{400, 260});
  for (SIZE size : {SIZE{520, 380}, SIZE{300, 200}, SIZE{460, 340}}) {
    SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
    std::vector<COLORREF> expected;
    {
      FrameWithChild fresh(size);
      expected = WindowPixels(fresh.frame);
    }
    SetActiveWindow(resized.frame);
    SetWindowPos(resized.frame, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    resized.Fit();
    const std::vector<COLORREF> shown = WindowPixels(resized.frame);
    ASSERT_EQ(shown.size(), expected.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != expected[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "first at " << first % size.cx << ", " << first / size.cx;
  }
}

// Catches caption parts found in the wrong place or for styles that do not have them.
TEST_F(WindowFrameTest, HitTestingFindsTheCaptionsParts) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    int x;  // window coordinates, on the caption's middle row
    LRESULT hit;
  };
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, 10, HTSYSMENU},
      {WS_OVERLAPPEDWINDOW, 0, 100, HTCAPTION},
      {WS_OVERLAPPEDWINDOW, 0, 300 - 12, HTCLOSE},
      {WS_OVERLAPPEDWINDOW, 0, 300 - 28, HTMAXBUTTON},
      {WS_OVERLAPPEDWINDOW, 0, 300 - 42, HTMINBUTTON},
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 300 - 28, HTCAPTION},  // no size boxes
      {WS_OVERLAPPED | WS_CAPTION, 0, 10, HTCAPTION},                      // no system menu
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 10, HTCAPTION},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 300 - 12, HTCLOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + " at " + std::to_string(c.x));
    HWND w = MakeWindow(c.style | WS_VISIBLE, c.exStyle, RECT{100, 100, 400, 300}, "Prova");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + 13)), c.hit);
    DestroyWindow(w);
  }
}

// Catches a caption that does not move the window, a frame edge that does not size
// it, and caption buttons that do not act or act when the press leaves them.
TEST_F(WindowFrameTest, TheMouseMovesAndSizesTheWindowAndPressesItsButtons) {
  HWND frame = MakeFrame(RECT{40, 40, 440, 300});
  RECT before, after;
  GetWindowRect(frame, &before);
  POINT client{0, 0};
  ClientToScreen(frame, &client);
  const int dx = before.left - client.x, dy = before.top - client.y;  // window corner in client coordinates
  hl::Drag(frame, POINT{dx + 150, dy + 12}, POINT{dx + 210, dy + 52});
  hl::PumpMessages();
  GetWindowRect(frame, &after);
  EXPECT_EQ(after.left - before.left, 60);
  EXPECT_EQ(after.top - before.top, 40);
  EXPECT_EQ(after.right - after.left, before.right - before.left);

  before = after;
  ClientToScreen(frame, &(client = POINT{0, 0}));
  const int right = before.right - client.x - 2, bottom = before.bottom - client.y - 2;
  // Queued input goes to the window under each point as it is queued: the drag ends inside.
  hl::Drag(frame, POINT{right, bottom}, POINT{right - 50, bottom - 30});
  hl::PumpMessages();
  GetWindowRect(frame, &after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right - after.left, before.right - before.left - 50);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 30);

  const int width = after.right - after.left;
  const POINT maximize{dx + width - 28, dy + 13}, close{dx + width - 12, dy + 13};
  hl::Drag(frame, close, POINT{dx + 100, dy + 13});  // released away from the button
  hl::PumpMessages();
  ASSERT_TRUE(IsWindow(frame)) << "closed by a press that left the button";
  hl::Click(frame, maximize.x, maximize.y);
  hl::PumpMessages();
  EXPECT_TRUE(IsZoomed(frame));
  ShowWindow(frame, SW_RESTORE);
  hl::PumpMessages();
  hl::Click(frame, close.x, close.y);
  hl::PumpMessages();
  EXPECT_FALSE(IsWindow(frame));
}

}  // namespace
