/*
 * Drives the button, edit and scroll bar window classes with sent messages and headless mouse
 * input, then checks both the control's own state and what its parent was told. ParentProc is a
 * free function, so it reaches the running test's log through a global pointer that the fixture
 * sets before the parent window exists and clears after it is destroyed. Headless clicks are
 * followed by a pump before the log is read, while SendMessageA has its effect before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_support.h"

namespace controlstest {

namespace {

// Entries are kept in order of arrival, so tests can check the order of notifications as well as
// their content.
struct ParentLog {
  std::vector<std::pair<int, int>> commands;  // (id, code)
  std::vector<std::pair<int, int>> scrolls;   // (code, pos)
  std::vector<UINT> drawStates;
};
// Points at the running fixture's log; while it is null, ParentProc passes everything to the
// default procedure unrecorded.
ParentLog* g_log = nullptr;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_log) {
    if (msg == WM_COMMAND) g_log->commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    // The position is a signed 16-bit value: without the cast, -1 would be logged as 65535.
    if (msg == WM_HSCROLL || msg == WM_VSCROLL) g_log->scrolls.push_back({LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam))});
    if (msg == WM_DRAWITEM) {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      g_log->drawStates.push_back(d->itemState);
      // A solid, known colour lets a test prove from a single pixel that the parent did the
      // drawing.
      FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
      return TRUE;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ControlClassTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Set before the window is made, so that messages sent during its creation are logged too.
    g_log = &log_;
    parent_ = MakeTestWindow("ControlClassParent", ParentProc, Background::Face, "", WS_OVERLAPPED | WS_VISIBLE,
                             RECT{0, 0, 500, 400});
    SetForegroundWindow(parent_);
  }
  void TearDown() override {
    // Takes along any control a test left open. The log pointer is cleared only afterwards, since
    // destruction still sends messages to ParentProc.
    DestroyWindow(parent_);
    g_log = nullptr;
    ControlsTest::TearDown();
  }
  // Each control sits at (10, 10) in the parent. For a child window the menu argument carries its
  // id, widened to pointer size first.
  HWND Make(const char* cls, const char* text, DWORD style, int id, int w = 120, int h = 24) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  std::string Text(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
  }
  ParentLog log_;
  HWND parent_ = nullptr;
};

// Clicks report BN_CLICKED; automatic check boxes cycle their states (three-state:
// unchecked, checked, indeterminate); a release outside the button is no click.
TEST_F(ControlClassTest, ButtonsClickAndCheck) {
  HWND tri = Make("Button", "Tre stati", BS_AUTO3STATE, 11);
  // The box starts unchecked (0), so three clicks must read 1, 2 and 0 again.
  for (UINT expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
    win::headless::Click(tri, 5, 5);
    win::headless::PumpMessages();
    EXPECT_EQ(SendMessageA(tri, BM_GETCHECK, 0, 0), static_cast<LRESULT>(expected));
  }
  HWND plain = Make("Button", "Casella", BS_CHECKBOX, 12);
  SendMessageA(plain, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
  EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The push button takes the same place in the parent, so the earlier boxes go first.
  DestroyWindow(tri);
  DestroyWindow(plain);
  HWND push = Make("Button", "Premi", BS_PUSHBUTTON, 13);
  // Drops the commands of the earlier clicks, so the log can be compared whole below.
  log_.commands.clear();
  win::headless::MouseDown(push, 5, 5);
  // The button is 120 by 24, so (300, 300) lies well outside it; the press has captured the mouse,
  // so the button still sees the release.
  win::headless::MouseMove(push, 300, 300);
  win::headless::MouseUp(push, 300, 300);
  win::headless::PumpMessages();
  EXPECT_TRUE(log_.commands.empty());
  win::headless::Click(push, 5, 5);
  win::headless::PumpMessages();
  EXPECT_EQ(log_.commands, (std::vector<std::pair<int, int>>{{13, BN_CLICKED}}));
  EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  SendMessageA(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// A pushed look the program set (a chosen mark) stays when the focus leaves the button;
// a press of the space bar is released by it.
TEST_F(ControlClassTest, APushedStateOutlivesTheFocusUnlessTheSpaceBarPushedIt) {
  HWND chosen = Make("Button", "", BS_OWNERDRAW, 15);
  HWND other = Make("Button", "Altro", BS_PUSHBUTTON, 16);
  SetFocus(chosen);
  SendMessageA(chosen, BM_SETSTATE, TRUE, 0);
  SetFocus(other);
  EXPECT_TRUE(SendMessageA(chosen, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Unpushed again, so that the next pushed state can only come from the space bar.
  SendMessageA(chosen, BM_SETSTATE, FALSE, 0);
  SetFocus(chosen);
  // No key-up follows: losing the focus alone has to release the button.
  SendMessageA(chosen, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(SendMessageA(chosen, BM_GETSTATE, 0, 0) & BST_PUSHED);
  SetFocus(other);
  EXPECT_FALSE(SendMessageA(chosen, BM_GETSTATE, 0, 0) & BST_PUSHED);
  DestroyWindow(chosen);
  DestroyWindow(other);
}

// An owner-drawn button is drawn by its parent, with the pushed state as selected.
TEST_F(ControlClassTest, OwnerDrawnButton) {
  HWND button = Make("Button", "", BS_OWNERDRAW, 14);
  UpdateWindow(button);
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  UpdateWindow(button);
  // Extra repaints are allowed, so only the first state (not pushed) and the last (pushed) are
  // checked.
  ASSERT_GE(log_.drawStates.size(), 2u);
  EXPECT_FALSE(log_.drawStates.front() & ODS_SELECTED);
  EXPECT_TRUE(log_.drawStates.back() & ODS_SELECTED);
  EXPECT_EQ(win::headless::GetPixel(button, 3, 3), 0x000080u);  // the parent's highlight
}

// Edits: typing with the limit (EN_MAXTEXT), EN_UPDATE before EN_CHANGE, one level
// of undo, read-only refusing keys, password characters shown, selection calls.
TEST_F(ControlClassTest, EditBehaviour) {
  HWND edit = Make("Edit", "", ES_AUTOHSCROLL | WS_BORDER, 20);
  SendMessageA(edit, EM_LIMITTEXT, 5, 0);
  SetFocus(edit);
  // Forgets what creation and focus reported, so that entry 0 belongs to the first letter typed.
  log_.commands.clear();
  // Six letters against a limit of five: "Genov" goes in, and the final "a" is refused, which
  // makes EN_MAXTEXT the last entry.
  for (char c : std::string("Genova")) SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(Text(edit), "Genov");
  ASSERT_GE(log_.commands.size(), 2u);
  EXPECT_EQ(log_.commands[0], (std::pair<int, int>{20, EN_UPDATE}));
  EXPECT_EQ(log_.commands[1], (std::pair<int, int>{20, EN_CHANGE}));
  EXPECT_EQ(log_.commands.back(), (std::pair<int, int>{20, EN_MAXTEXT}));
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));

  // Selects "en" in "Genov"; replacing it with "i" gives "Giov".
  SendMessageA(edit, EM_SETSEL, 1, 3);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  // TRUE makes the replacement undoable, which the EM_UNDO below relies on.
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("i"));
  EXPECT_EQ(Text(edit), "Giov");
  EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
  SendMessageA(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), "Genov");
  SendMessageA(edit, EM_SETSEL, 5, 5);
  SendMessageA(edit, WM_CHAR, '\b', 0);
  EXPECT_EQ(Text(edit), "Geno");

  SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
  SendMessageA(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(Text(edit), "Geno");
  // A lower bound only, as the count is not reset in this test.
  EXPECT_GE(win::headless::BeepCount(), 1);
  DestroyWindow(edit);

  HWND password = Make("Edit", "segreto", ES_PASSWORD, 21);
  EXPECT_EQ(SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0), '*');
  EXPECT_EQ(Text(password), "segreto");

  // Each line break counts as two characters, so the lines start at 0, 5 and 10, and character 6
  // is the "u" of "due".
  HWND lines = Make("Edit", "uno\r\ndue\r\ntre", ES_MULTILINE, 22, 120, 60);
  EXPECT_EQ(SendMessageA(lines, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(lines, EM_LINEINDEX, 2, 0), 10);
  EXPECT_EQ(SendMessageA(lines, EM_LINEFROMCHAR, 6, 0), 1);
  // EM_LINELENGTH takes a character index, not a line number: 5 is the start of "due", three
  // characters long.
  EXPECT_EQ(SendMessageA(lines, EM_LINELENGTH, 5, 0), 3);
}

// A scroll bar reports the part pressed to its parent and keeps its position in the
// range it was given.
TEST_F(ControlClassTest, ScrollBar) {
  HWND bar = Make("ScrollBar", "", SBS_HORZ, 30, 200, 16);
  SendMessageA(bar, SBM_SETRANGE, 0, 50);
  // SBM_SETPOS answers the previous position, 0, while 80 is held to the maximum of 50.
  EXPECT_EQ(SendMessageA(bar, SBM_SETPOS, 80, TRUE), 0);
  EXPECT_EQ(SendMessageA(bar, SBM_GETPOS, 0, 0), 50);
  // The mask leaves out SIF_RANGE, so the zero limits here are ignored and 0 to 50 stays. With a
  // page of 10 the last position is 50 - 10 + 1 = 41, which 45 is cut to.
  SCROLLINFO info{sizeof info, SIF_PAGE | SIF_POS, 0, 0, 10, 45, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 41);  // max - page + 1
  // On a bar 200 wide, x = 3 hits the left arrow and x = 196 the right one. Each click reports its
  // line code and then SB_ENDSCROLL, hence at least four entries.
  win::headless::Click(bar, 3, 8);
  win::headless::Click(bar, 196, 8);
  win::headless::PumpMessages();
  ASSERT_GE(log_.scrolls.size(), 4u);
  EXPECT_EQ(log_.scrolls[0].first, SB_LINELEFT);
  EXPECT_EQ(log_.scrolls[1].first, SB_ENDSCROLL);
  EXPECT_EQ(log_.scrolls[2].first, SB_LINERIGHT);

  // Windows with WS_HSCROLL keep their own state.
  SetScrollRange(parent_, SB_VERT, 0, 10, FALSE);
  SetScrollPos(parent_, SB_VERT, 7, FALSE);
  EXPECT_EQ(GetScrollPos(parent_, SB_VERT), 7);
}

}  // namespace

}  // namespace controlstest
