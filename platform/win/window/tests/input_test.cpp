#include <gtest/gtest.h>

#include "../input.h"
#include "test_window.h"
#include "win/detail/headless.h"

using namespace wintest;
namespace hl = win::headless;

namespace {

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{50, 50, 450, 350});
    hl::PumpMessages();
    TheLog().Clear();
  }
  void TearDown() override { DestroyAllTopLevel(); }
  HWND top = nullptr;
};

std::vector<UINT> Clicks(HWND w) {
  return TheLog().Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP}, w);
}

}  // namespace

// Catches double clicks recognised past the time or distance limits, or without CS_DBLCLKS.
TEST_F(Input, DoubleClickByTimeAndDistance) {
  HWND dbl = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 150, 150});
  HWND plain = Make(WS_CHILD | WS_VISIBLE, top, RECT{200, 0, 350, 150}, {}, "ZylTestPlain");
  hl::PumpMessages();
  struct Case {
    HWND w;
    DWORD gapMs;
    int dx;
    bool expectDouble;
  } cases[] = {
      {dbl, 0, 0, true}, {dbl, 499, 1, true}, {dbl, 501, 0, false}, {dbl, 0, 3, false}, {plain, 0, 0, false},
  };
  for (const Case& c : cases) {
    hl::AdvanceInputClock(1000);  // far from any earlier click
    TheLog().Clear();
    hl::Click(c.w, 20, 20);
    hl::AdvanceInputClock(c.gapMs);
    hl::Click(c.w, 20 + c.dx, 20);
    hl::PumpMessages();
    auto expected = c.expectDouble
                        ? std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}
                        : std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(Clicks(c.w), expected) << "gap " << c.gapMs << " dx " << c.dx;
  }
  // A third click in time is a plain press again.
  TheLog().Clear();
  hl::AdvanceInputClock(1000);
  hl::Click(dbl, 20, 20);
  hl::Click(dbl, 20, 20);
  hl::Click(dbl, 20, 20);
  hl::PumpMessages();
  EXPECT_EQ(TheLog().Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, dbl),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

// Catches focus changes without the kill/set pair, or with wrong partners.
TEST_F(Input, FocusMessages) {
  HWND a = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 50, 50});
  HWND b = Make(WS_CHILD | WS_VISIBLE, top, RECT{60, 0, 110, 50});
  SetFocus(a);
  TheLog().Clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  auto all = TheLog().All();
  std::vector<std::tuple<HWND, UINT, WPARAM>> seen;
  for (const Entry& e : all)
    if (e.msg == WM_SETFOCUS || e.msg == WM_KILLFOCUS) seen.push_back({e.hwnd, e.msg, e.wParam});
  std::vector<std::tuple<HWND, UINT, WPARAM>> expected{{a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b)},
                                                       {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a)}};
  EXPECT_EQ(seen, expected);
  // Disabling or hiding the focus window takes the focus away.
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(b, TRUE);
  SetFocus(a);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetFocus(), top);
  // Keys go to the focus window; without one, to the active window as system keys.
  SetFocus(b);
  TheLog().Clear();
  hl::Key('Q');
  hl::PumpMessages();
  SetFocus(nullptr);
  hl::Key('Q');
  hl::PumpMessages();
  EXPECT_EQ(TheLog().Messages({WM_KEYDOWN, WM_KEYUP}, b), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(TheLog().Messages({WM_SYSKEYDOWN, WM_SYSKEYUP}, top), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

// Catches capture that does not route the mouse, or a missing WM_CAPTURECHANGED.
TEST_F(Input, CaptureRoutesTheMouseAndAnnouncesItsEnd) {
  HWND a = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 50, 50});
  HWND b = Make(WS_CHILD | WS_VISIBLE, top, RECT{100, 0, 150, 50});
  hl::PumpMessages();
  SetCapture(a);
  EXPECT_EQ(GetCapture(), a);
  TheLog().Clear();
  hl::MouseMove(b, 10, 10);  // over b, but a holds the capture
  hl::PumpMessages();
  auto moves = TheLog().Entries(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, a);
  EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 110);  // in a's client coordinates
  EXPECT_EQ(SetCapture(b), a);
  auto changed = TheLog().Entries(WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a);
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(b));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TheLog().Entries(WM_CAPTURECHANGED, b).size(), 1u);
}

// Catches a release that goes to the window holding the capture when it happened
// rather than when it is taken: a window that captures on the press (a scroll bar
// tracking inside a dropped list) waits for a release that never comes.
TEST_F(Input, TheCaptureAsAnEventIsTakenDecidesItsWindow) {
  HWND b = Make(WS_CHILD | WS_VISIBLE, top, RECT{100, 0, 150, 50});
  HWND a = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 50, 50}, [&](HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_LBUTTONDOWN) SetCapture(b);
    return DefWindowProcA(h, msg, w, l);
  });
  hl::PumpMessages();
  SetCapture(a);
  TheLog().Clear();
  hl::Click(a, 10, 10);  // press and release queued while `a` holds the capture
  hl::PumpMessages();
  EXPECT_EQ(Clicks(a), std::vector<UINT>{WM_LBUTTONDOWN});
  EXPECT_EQ(Clicks(b), std::vector<UINT>{WM_LBUTTONUP});
  ReleaseCapture();
}

// Catches keys given to the focus of when they were typed rather than of when they
// are taken: text typed right after a click that focuses an editor is lost to the
// window that had the focus before.
TEST_F(Input, KeysTypedAheadOfAClickReachTheWindowItFocuses) {
  HWND before = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 50, 50});
  HWND editor = Make(WS_CHILD | WS_VISIBLE, top, RECT{100, 0, 150, 50}, [](HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_LBUTTONDOWN) SetFocus(h);
    return DefWindowProcA(h, msg, w, l);
  });
  SetFocus(before);
  hl::PumpMessages();
  TheLog().Clear();
  hl::Click(editor, 10, 10);
  hl::TypeText("Zy");
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Entries(WM_CHAR, before).empty());
  std::string got;
  for (const Entry& e : TheLog().Entries(WM_CHAR, editor)) got.push_back(static_cast<char>(e.wParam));
  EXPECT_EQ(got, "Zy");
}

// Catches wrong key-state flags: MK_ bits, the previous-state bit and the toggle bit.
TEST_F(Input, KeyStateAndFlags) {
  HWND a = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 100, 100});
  SetFocus(a);
  hl::PumpMessages();
  TheLog().Clear();
  hl::KeyDown(VK_SHIFT);
  hl::KeyDown(VK_CONTROL);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not yet read from the queue
  hl::Click(a, 5, 5);
  hl::PumpMessages();
  auto down = TheLog().Entries(WM_LBUTTONDOWN, a);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT | MK_CONTROL));
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  hl::KeyUp(VK_CONTROL);
  hl::KeyUp(VK_SHIFT);
  hl::KeyDown(VK_RIGHT);
  hl::KeyDown(VK_RIGHT);  // auto-repeat
  hl::KeyUp(VK_RIGHT);
  TheLog().Clear();
  hl::PumpMessages();
  auto keys = TheLog().Entries(WM_KEYDOWN, a);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].lParam & (1 << 30), 0);
  EXPECT_NE(keys[1].lParam & (1 << 30), 0);
  EXPECT_NE(HIWORD(keys[0].lParam) & KF_EXTENDED, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  SHORT before = GetKeyState(VK_CAPITAL) & 1;
  hl::Key(VK_CAPITAL);
  hl::PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, before ^ 1);
  hl::Key(VK_CAPITAL);
  hl::PumpMessages();
}

// Catches characters that TranslateMessage gets wrong, accented ones included.
TEST_F(Input, TypedTextBecomesCharacters) {
  HWND a = Make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 100, 100});
  SetFocus(a);
  hl::PumpMessages();
  TheLog().Clear();
  std::string text = "Ab1!\xE8\x80 ;";
  hl::TypeText(text);
  hl::Chord({VK_CONTROL}, 'C');
  hl::PumpMessages();
  std::string got;
  for (const Entry& e : TheLog().Entries(WM_CHAR, a)) got.push_back(static_cast<char>(e.wParam));
  EXPECT_EQ(got, text + "\x03");
  hl::Chord({VK_MENU}, VK_F4);
  hl::PumpMessages();
  EXPECT_FALSE(IsWindow(top));  // Alt+F4 closes through WM_SYSCOMMAND
}

// Catches menu keys routed wrongly: Alt or F10 alone must ask for the menu bar,
// Alt with a character for its mnemonic, Alt with another key for nothing.
TEST_F(Input, MenuKeysBecomeKeyMenuCommands) {
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, RECT{10, 10, 100, 60});
  SetFocus(child);
  hl::PumpMessages();
  auto keyMenus = [this] {
    std::vector<LPARAM> out;
    for (const Entry& e : TheLog().Entries(WM_SYSCOMMAND, top))
      if ((e.wParam & 0xFFF0) == SC_KEYMENU) out.push_back(e.lParam);
    TheLog().Clear();
    return out;
  };
  TheLog().Clear();
  hl::Key(VK_F10);
  hl::Key(VK_MENU);
  hl::PumpMessages();
  EXPECT_EQ(keyMenus(), (std::vector<LPARAM>{0, 0}));
  hl::Chord({VK_MENU}, 'V');
  hl::Chord({VK_MENU}, VK_SPACE);
  hl::PumpMessages();
  EXPECT_EQ(keyMenus(), (std::vector<LPARAM>{'v', ' '}));
  hl::Chord({VK_MENU}, VK_LEFT);
  hl::KeyDown(VK_MENU);
  hl::Key(VK_SHIFT);  // another key between: no menu
  hl::KeyUp(VK_MENU);
  hl::PumpMessages();
  EXPECT_TRUE(keyMenus().empty());
}

// Catches clicks that reach a disabled owner or an activation answer that is ignored.
TEST_F(Input, DisabledWindowsAndMouseActivate) {
  HWND other = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{500, 50, 600, 150},
                    [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      if (m == WM_MOUSEACTIVATE) return MA_ACTIVATEANDEAT;
                      return DefWindowProcA(h, m, wp, lp);
                    });
  hl::PumpMessages();
  SetActiveWindow(top);
  TheLog().Clear();
  hl::Click(other, 10, 10);
  hl::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(TheLog().Messages({WM_LBUTTONDOWN}, other).size(), 0u);  // eaten
  EXPECT_EQ(TheLog().Messages({WM_LBUTTONUP}, other).size(), 1u);
  EnableWindow(top, FALSE);
  TheLog().Clear();
  hl::Click(top, 10, 10);
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Messages({WM_LBUTTONDOWN, WM_LBUTTONUP}, top).empty());
  EnableWindow(top, TRUE);
}

// Catches a press in a child that its parents do not hear of, a point in the wrong
// coordinates, or a window that asked not to tell its parent and does.
TEST_F(Input, ButtonPressesNotifyTheParents) {
  HWND middle = Make(WS_CHILD | WS_VISIBLE, top, RECT{10, 20, 210, 220});
  HWND inner = Make(WS_CHILD | WS_VISIBLE, middle, RECT{5, 5, 105, 105});
  HWND quiet = Make(WS_CHILD | WS_VISIBLE, middle, RECT{120, 5, 180, 65}, {}, "ZylTest", WS_EX_NOPARENTNOTIFY);
  hl::PumpMessages();
  TheLog().Clear();
  hl::Click(inner, 7, 9);
  hl::PumpMessages();
  auto toMiddle = TheLog().Entries(WM_PARENTNOTIFY, middle);
  auto toTop = TheLog().Entries(WM_PARENTNOTIFY, top);
  ASSERT_EQ(toMiddle.size(), 1u);
  ASSERT_EQ(toTop.size(), 1u);
  EXPECT_EQ(LOWORD(toMiddle[0].wParam), WM_LBUTTONDOWN);
  EXPECT_EQ(toMiddle[0].lParam, MAKELPARAM(12, 14));
  EXPECT_EQ(toTop[0].lParam, MAKELPARAM(22, 34));

  TheLog().Clear();
  hl::Click(quiet, 3, 3);
  hl::PumpMessages();
  EXPECT_TRUE(TheLog().Entries(WM_PARENTNOTIFY).empty());
}

// Catches a press in a child of the active window that is not offered for activation
// (a view in the active frame never takes the focus), and one on the active window
// itself that is.
TEST_F(Input, PressesOutsideTheActiveWindowItselfAskForActivation) {
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, RECT{10, 10, 110, 110});
  hl::PumpMessages();
  SetActiveWindow(top);
  struct Case {
    HWND clicked;
    int at;
    size_t asked;
  } cases[] = {{child, 50, 1}, {top, 150, 0}};
  for (const Case& c : cases) {
    TheLog().Clear();
    hl::Click(c.clicked, c.at, c.at);
    hl::PumpMessages();
    EXPECT_EQ(TheLog().Messages({WM_MOUSEACTIVATE}, c.clicked).size(), c.asked);
    EXPECT_EQ(GetActiveWindow(), top);
  }
}

// Catches a press given by the window manager's own stacking to a window the desktop
// did not show under the pointer (a start-up window left over a dialog).
TEST_F(Input, APressGoesToTheWindowTheDesktopShowedThere) {
  HWND over = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{100, 100, 300, 300}, {}, "ZylTest", WS_EX_TOPMOST);
  HWND shown = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{80, 80, 320, 320});
  HWND inner = Make(WS_CHILD | WS_VISIBLE, shown, RECT{40, 40, 140, 140});
  HWND away = Make(WS_POPUP | WS_VISIBLE, nullptr, RECT{500, 500, 600, 600});
  hl::PumpMessages();
  struct Case {
    HWND within;
    HWND pressed;
  } cases[] = {{nullptr, over}, {shown, inner}, {away, over}};  // `away` is not under the point
  for (const Case& c : cases) {
    TheLog().Clear();
    for (bool down : {true, false})
      win::wm::InjectMouseButton(POINT{150, 150}, win::wm::MouseButton::Left, down, c.within);
    hl::PumpMessages();
    EXPECT_EQ(TheLog().Messages({WM_LBUTTONDOWN}, c.pressed).size(), 1u);
    for (HWND other : {over, shown, inner})
      if (other != c.pressed) EXPECT_TRUE(TheLog().Messages({WM_LBUTTONDOWN}, other).empty());
  }
}
