#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

#include "test_window.h"
#include "win/detail/headless.h"
#include "win/detail/surface.h"

using namespace wintest;
namespace hl = win::headless;

namespace {

// Stands in for the drawing area: a DC fills its clip with the colour given to it.
class FakeProvider : public win::detail::DcProvider {
 public:
  struct Dc {
    HWND hwnd;
    win::detail::PixelTarget target;
    POINT origin;
    std::vector<RECT> clip;
  };
  HDC CreateWindowDc(HWND hwnd, const win::detail::PixelTarget& target, POINT origin, const RECT* clip,
                     size_t count) override {
    HDC dc = reinterpret_cast<HDC>(next++);
    dcs[dc] = Dc{hwnd, target, origin, std::vector<RECT>(clip, clip + count)};
    last = dcs[dc];
    return dc;
  }
  void ReleaseWindowDc(HDC dc) override { dcs.erase(dc); }
  void Fill(HDC dc, uint32_t color) {
    Dc& d = dcs.at(dc);
    for (const RECT& r : d.clip)
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) d.target.pixels[y * (d.target.stride / 4) + x] = color;
  }
  uintptr_t next = 0x5000;
  std::map<HDC, Dc> dcs;
  Dc last{};
};

class Painting : public ::testing::Test {
 protected:
  void SetUp() override { win::detail::SetDcProvider(&provider); }
  void TearDown() override {
    DestroyAllTopLevel();
    win::detail::SetDcProvider(nullptr);
  }
  FakeProvider provider;
};

RECT Bounds(const std::vector<RECT>& rects) {
  RECT b{0, 0, 0, 0};
  for (const RECT& r : rects) UnionRect(&b, &b, &r);
  return b;
}

}  // namespace

// Catches paint messages that repeat after validation or miss the invalid part.
TEST_F(Painting, UpdateRegionAndPaintMessages) {
  win::detail::SetDcProvider(nullptr);  // painting validates without a drawing area too
  static PAINTSTRUCT lastPaint;
  HWND w = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 200, 100}, [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT) {
      BeginPaint(h, &lastPaint);
      EndPaint(h, &lastPaint);
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  hl::PumpMessages();
  EXPECT_EQ(TheLog().Entries(WM_PAINT, w).size(), 1u);
  EXPECT_EQ(lastPaint.hdc, nullptr);
  TheLog().Clear();
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Entries(WM_PAINT, w).empty());

  RECT r{10, 10, 30, 20};
  InvalidateRect(w, &r, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w, &u, FALSE));
  EXPECT_TRUE(EqualRect(&u, &r));
  hl::PumpMessages();
  EXPECT_EQ(TheLog().Entries(WM_PAINT, w).size(), 1u);
  EXPECT_TRUE(TheLog().Entries(WM_ERASEBKGND, w).empty());
  EXPECT_TRUE(EqualRect(&lastPaint.rcPaint, &r));

  TheLog().Clear();
  InvalidateRect(w, nullptr, TRUE);
  ValidateRect(w, nullptr);
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Entries(WM_PAINT, w).empty());

  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);  // at once, not through the queue
  EXPECT_EQ(TheLog().Entries(WM_PAINT, w).size(), 1u);
  EXPECT_EQ(TheLog().Entries(WM_ERASEBKGND, w).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
}

// Catches clip regions that draw over children or siblings above.
TEST_F(Painting, ClippingOfChildrenAndSiblings) {
  HWND top = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, RECT{100, 100, 300, 200});
  HWND below = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, top, RECT{10, 10, 110, 60});
  HWND above = Make(WS_CHILD | WS_VISIBLE, top, RECT{50, 20, 90, 40});
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_EQ(GetWindow(top, GW_CHILD), above);
  hl::PumpMessages();

  HDC dc = GetDC(top);
  ASSERT_TRUE(dc);
  provider.Fill(dc, 0x00FF0000);
  ReleaseDC(top, dc);
  dc = GetDC(below);
  ASSERT_TRUE(dc);
  EXPECT_EQ(provider.last.origin.x, 10);
  EXPECT_EQ(provider.last.origin.y, 10);
  provider.Fill(dc, 0x0000FF00);
  ReleaseDC(below, dc);

  EXPECT_EQ(hl::GetPixel(top, 5, 5), 0x00FF0000u);     // parent, outside the children
  EXPECT_NE(hl::GetPixel(top, 60, 30), 0x00FF0000u);   // parent clips its children
  EXPECT_EQ(hl::GetPixel(below, 5, 5), 0x0000FF00u);   // child drew itself
  EXPECT_NE(hl::GetPixel(below, 45, 15), 0x0000FF00u); // the sibling above is clipped out
  ShowWindow(below, SW_HIDE);
  dc = GetDC(below);
  EXPECT_TRUE(provider.last.clip.empty());  // a hidden window draws nowhere
  ReleaseDC(below, dc);
}

// Catches invalidation of a parent that forgets children when the parent does not clip them.
TEST_F(Painting, ParentInvalidationReachesChildren) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 200, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, RECT{20, 20, 60, 60});
  hl::PumpMessages();
  TheLog().Clear();
  RECT r{0, 0, 30, 30};
  InvalidateRect(top, &r, TRUE);
  hl::PumpMessages();
  EXPECT_EQ(TheLog().Messages({WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_PAINT}));
  auto paints = TheLog().Entries(WM_PAINT);
  EXPECT_EQ(paints[0].hwnd, top);  // parents paint before their children
  EXPECT_EQ(paints[1].hwnd, child);
  // BeginPaint hands the drawing area the update region, in store coordinates.
  InvalidateRect(child, nullptr, FALSE);
  PAINTSTRUCT ps;
  BeginPaint(child, &ps);
  RECT b = Bounds(provider.last.clip);
  EXPECT_EQ(b.left, 20);
  EXPECT_EQ(b.right, 60);
  EndPaint(child, &ps);
}

// Catches a window with its redrawing turned off, or a child of it, still painting or
// counted as visible, and redrawing turned on again painting by itself instead of when
// next invalidated.
TEST_F(Painting, RedrawingTurnedOffPaintsNothing) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 200, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, RECT{20, 20, 60, 60});
  hl::PumpMessages();
  TheLog().Clear();
  SendMessageA(top, WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(child));
  InvalidateRect(top, nullptr, TRUE);
  InvalidateRect(child, nullptr, TRUE);
  UpdateWindow(top);
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Messages({WM_PAINT}).empty());
  SendMessageA(top, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(child));
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Messages({WM_PAINT}).empty());
  InvalidateRect(child, nullptr, TRUE);
  hl::PumpMessages();
  ASSERT_EQ(TheLog().Entries(WM_PAINT).size(), 1u);
  EXPECT_EQ(TheLog().Entries(WM_PAINT)[0].hwnd, child);
}

// Catches a caret that leaves pixels inverted when hidden or moved.
TEST_F(Painting, CaretInvertsAndRestores) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 100, 100});
  hl::PumpMessages();
  SetCaretBlinkTime(INFINITE);
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
  SetCaretPos(20, 30);
  uint32_t before = hl::GetPixel(w, 20, 30);
  ShowCaret(w);
  EXPECT_EQ(hl::GetPixel(w, 20, 30), before ^ 0x00FFFFFFu);
  EXPECT_EQ(hl::GetPixel(w, 21, 39), before ^ 0x00FFFFFFu);
  EXPECT_EQ(hl::GetPixel(w, 22, 30), before);
  SetCaretPos(50, 30);
  EXPECT_EQ(hl::GetPixel(w, 20, 30), before);
  EXPECT_EQ(hl::GetPixel(w, 50, 30), before ^ 0x00FFFFFFu);
  HideCaret(w);
  EXPECT_EQ(hl::GetPixel(w, 50, 30), before);
  POINT p;
  EXPECT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(p.x, 50);
  DestroyCaret();
  SetCaretBlinkTime(530);
}

// Catches a PNG writer that fails or writes something that is not a PNG.
TEST_F(Painting, SavePng) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{0, 0, 40, 30});
  hl::PumpMessages();
  HDC dc = GetDC(w);
  provider.Fill(dc, 0x00123456);
  ReleaseDC(w, dc);
  char dir[] = "/tmp/zylpngXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string path = std::string(dir) + "/w.png";
  ASSERT_TRUE(hl::SavePng(w, path.c_str()));
  FILE* f = fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char sig[8] = {};
  EXPECT_EQ(fread(sig, 1, 8, f), 8u);
  fclose(f);
  EXPECT_EQ(sig[1], 'P');
  EXPECT_EQ(sig[2], 'N');
  EXPECT_EQ(sig[3], 'G');
  unlink(path.c_str());
  rmdir(dir);
  EXPECT_FALSE(hl::SavePng(w, "/nonexistent-dir/x.png"));
}
