#include <string>
#include <vector>

#include "controls_test_support.h"

namespace controlstest {
namespace {

// Each document window records the WM_MDIACTIVATE it hears.
std::vector<std::string> gHeard;

LRESULT CALLBACK DocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIACTIVATE) {
    char title[32] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    gHeard.push_back(std::string(title) + (reinterpret_cast<HWND>(lParam) == hwnd ? " on" : " off"));
  }
  return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

class MdiClientTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    gHeard.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = DocumentProc;
    wc.lpszClassName = "MdiTestDocument";
    RegisterClassA(&wc);
    frame = MakeOwner();
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    client = CreateWindowExA(0, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame, nullptr,
                             nullptr, &ccs);
    ASSERT_NE(client, nullptr);
  }

  HWND Create(const char* title) {
    MDICREATESTRUCTA cs{"MdiTestDocument", title, nullptr, 0, 0, 200, 150, WS_VISIBLE, 0};
    return reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
  }
  HWND Active() { return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); }

  HWND frame = nullptr;
  HWND client = nullptr;
};

// Catches a client that does not activate new, chosen, next or remaining document
// windows, or tells them in the wrong order (the one losing first).
TEST_F(MdiClientTest, KeepsOneActiveDocumentWindow) {
  HWND a = Create("a");
  HWND b = Create("b");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_MDICHILD);
  EXPECT_EQ(GetParent(a), client);
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"a on", "a off", "b on"}));

  gHeard.clear();
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"b off", "a on"}));

  SendMessageA(client, WM_MDINEXT, 0, 0);
  EXPECT_EQ(Active(), b);

  SendMessageA(b, WM_CLOSE, 0, 0);  // the default procedure destroys it through the client
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(Active(), a);
  SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(Active(), nullptr);
}

// Catches a client that lets a window of its own but not a document window become
// the active one.
TEST_F(MdiClientTest, OnlyDocumentWindowsBecomeActive) {
  HWND plain = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, client, nullptr, nullptr, nullptr);
  HWND a = Create("a");
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(plain), 0);
  EXPECT_EQ(Active(), a);
}

// Catches document windows left at the client's old size when a bar docks beside it:
// one that filled the client keeps filling it, one of its own size stays as it is.
TEST_F(MdiClientTest, DocumentWindowsThatFillTheClientFollowItsSize) {
  MDICREATESTRUCTA whole{"MdiTestDocument", "whole", nullptr, 0, 0, 400, 300, WS_VISIBLE, 0};
  HWND filling = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&whole)));
  HWND smaller = Create("small");
  ASSERT_TRUE(filling && smaller);
  auto inClient = [&](HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  for (const SIZE size : {SIZE{320, 300}, SIZE{500, 350}}) {
    MoveWindow(client, 0, 0, size.cx, size.cy, TRUE);
    const RECT rect = inClient(filling);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, size.cx);
    EXPECT_EQ(rect.bottom, size.cy);
    EXPECT_EQ(inClient(smaller).right, 200);
    EXPECT_EQ(inClient(smaller).bottom, 150);
  }
}

}  // namespace
}  // namespace controlstest
