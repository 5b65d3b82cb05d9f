/*
 * These tests drive a multi-line Edit control with window messages and synthetic keys and clicks,
 * then read its state back through the EM_ line messages. The fixture opens a parent window whose
 * procedure logs notification codes, and each test creates its edits as children of that window.
 * Heights and widths are measured with the stock GUI font, so most expectations follow from that
 * font's metrics and from the line count. Synthetic input is queued, so a test pumps messages
 * before it reads the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_test_support.h"

namespace controlstest {

namespace {

// Global because the window procedure has no fixture to reach; SetUp clears it so that codes do
// not carry over between tests.
std::vector<UINT> g_notices;  // EN_ codes the parent received

// The high word of WM_COMMAND is the notification code. The control id in the low word is dropped,
// so edits under the same parent share one log.
LRESULT CALLBACK NoticeParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) g_notices.push_back(HIWORD(wParam));
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Holds no hard line breaks, so a break seen in a wrapped edit is a soft one. Each hex escape is
// followed by a blank, which ends it; a letter from a to f there would be read as part of the
// number.
const char kText[] = "Il gatto \xE8 salito sul tetto della citt\xE0 pi\xF9 alta, poi \xE8 sceso per la via.";

class MultilineEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_notices.clear();
    parent_ = MakeTestWindow("EditNoticeParent", NoticeParentProc, Background::Face, "Note",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{40, 40, 440, 340});
    SetForegroundWindow(parent_);
  }
  // Destroying the parent also destroys its child edits, so tests need not clean up the ones they
  // leave open.
  void TearDown() override {
    DestroyWindow(parent_);
    ControlsTest::TearDown();
  }
  // The height is a whole number of text lines, so `lines` is also the page size the scrolling
  // tests count on. The menu argument carries the control id, as it does for a child window.
  HWND Make(const char* text, DWORD style, int width, int lines) {
    int height = lines * LineHeightOfGuiFont();
    return CreateWindowExA(0, "Edit", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE | style, 10, 10, width, height, parent_,
                           reinterpret_cast<HMENU>(7), nullptr, nullptr);
  }
  static int LineHeightOfGuiFont() {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back first, since a DC should not be deleted with the stock font still
    // selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
  }
  // Trailing blanks count towards the width, so callers trim them where they do not matter.
  static int TextWidth(const std::string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
  }
  static std::vector<std::string> Lines(HWND edit) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // EM_GETLINE reads the buffer's capacity from its first word, here 255, and adds no
      // terminator, so the length comes from the return value.
      char buffer[256] = {};
      *reinterpret_cast<WORD*>(buffer) = sizeof buffer - 1;
      LRESULT got = SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer));
      out.emplace_back(buffer, static_cast<size_t>(got));
    }
    return out;
  }
  // The end of the selection is the caret only while nothing is selected or the selection was
  // extended forwards.
  static size_t Caret(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
  static size_t LineIndex(HWND edit, int line) { return static_cast<size_t>(SendMessageA(edit, EM_LINEINDEX, line, 0)); }
  HWND parent_ = nullptr;
};

// Wrapped lines that overflow the width, lose or repeat text, or that the line
// messages do not agree on; a wider edit that keeps its old breaks.
TEST_F(MultilineEditTest, WrapsAtTheWidth) {
  for (int width : {90, 140, 260}) {
    HWND edit = Make(kText, 0, width, 6);
    std::vector<std::string> lines = Lines(edit);
    ASSERT_GT(lines.size(), 1u) << width;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      joined += lines[i];
      // The blank at a break may hang past the width, so it is trimmed before measuring. For a
      // line of blanks only, npos + 1 wraps to 0 and the result is empty.
      std::string shown = lines[i].substr(0, lines[i].find_last_not_of(' ') + 1);
      EXPECT_LE(TextWidth(shown), width - 4) << width << ": " << lines[i];
      EXPECT_EQ(LineIndex(edit, static_cast<int>(i)), joined.size() - lines[i].size());
      // EM_LINELENGTH takes a character index, not a line number, hence the inner LineIndex.
      EXPECT_EQ(static_cast<size_t>(SendMessageA(edit, EM_LINELENGTH, LineIndex(edit, static_cast<int>(i)), 0)),
                lines[i].size());
      EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, LineIndex(edit, static_cast<int>(i)), 0), static_cast<LRESULT>(i));
      if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].back(), ' ') << "breaks after a blank";
      }
    }
    // Soft breaks add no characters, so the lines put together must equal the source exactly.
    EXPECT_EQ(joined, kText);
    DestroyWindow(edit);
  }
  HWND narrow = Make(kText, 0, 90, 6);
  LRESULT before = SendMessageA(narrow, EM_GETLINECOUNT, 0, 0);
  SetWindowPos(narrow, nullptr, 0, 0, 300, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_LT(SendMessageA(narrow, EM_GETLINECOUNT, 0, 0), before);

  // ES_AUTOHSCROLL turns wrapping off, leaving one line at the same narrow width.
  HWND unwrapped = Make(kText, ES_AUTOHSCROLL, 90, 6);
  EXPECT_EQ(SendMessageA(unwrapped, EM_GETLINECOUNT, 0, 0), 1);

  // EM_FMTLINES shows the soft breaks in the window text.
  SendMessageA(narrow, EM_FMTLINES, TRUE, 0);
  char text[256] = {};
  GetWindowTextA(narrow, text, sizeof text);
  std::string formatted = text;
  // A soft break is written as CR CR LF, which tells it apart from a hard CR LF.
  EXPECT_NE(formatted.find("\r\r\n"), std::string::npos);
  SendMessageA(narrow, EM_FMTLINES, FALSE, 0);
  GetWindowTextA(narrow, text, sizeof text);
  EXPECT_STREQ(text, kText);
}

// Caret keys that move by characters or hard lines instead of wrapped lines, or
// lose the end of a soft-broken line after End.
TEST_F(MultilineEditTest, CaretKeysOverWrappedLines) {
  HWND edit = Make(kText, WS_VSCROLL, 100, 3);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  int count = static_cast<int>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  ASSERT_GE(count, 5);
  win::headless::Key(VK_DOWN);
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, Caret(edit), 0), 1);
  win::headless::Key(VK_END);
  win::headless::PumpMessages();
  EXPECT_EQ(Caret(edit), LineIndex(edit, 2));  // the soft end of line 1
  win::headless::Key(VK_HOME);                 // still on line 1
  win::headless::PumpMessages();
  EXPECT_EQ(Caret(edit), LineIndex(edit, 1));
  win::headless::Key(VK_NEXT);  // a page of three lines
  win::headless::PumpMessages();
  EXPECT_EQ(Caret(edit), LineIndex(edit, 4));
  // The view moves down three lines from 0 but stops at the last full page: with 5 lines the first
  // visible is 2, with 8 it is 3.
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), std::min(3, count - 3));
  win::headless::Chord({VK_CONTROL}, VK_END);
  win::headless::Key(VK_UP);
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(edit, EM_LINEFROMCHAR, Caret(edit), 0), count - 2);
  win::headless::Chord({VK_CONTROL}, VK_HOME);
  win::headless::PumpMessages();
  EXPECT_EQ(Caret(edit), 0u);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  std::string picture = PictureFolder() + "/wrapped_edit.png";
  EXPECT_TRUE(win::headless::SavePng(parent_, picture.c_str()));
}

// Scrolling by message, bar and typing: wrong line counts, no EN_VSCROLL, a bar
// out of step, Enter taken past the visible lines without ES_AUTOVSCROLL.
TEST_F(MultilineEditTest, Scrolling) {
  std::string text;
  // The last line gets no break, which would otherwise add an empty 21st line.
  for (int i = 0; i < 20; ++i) text += "riga " + std::to_string(i) + (i < 19 ? "\r\n" : "");
  HWND edit = Make(text.c_str(), WS_VSCROLL | ES_AUTOVSCROLL, 150, 4);
  // The low word of the result is the number of lines scrolled, one page of 4, and the high word
  // is TRUE.
  EXPECT_EQ(SendMessageA(edit, EM_SCROLL, SB_PAGEDOWN, 0), MAKELRESULT(4, TRUE));
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
  EXPECT_EQ(g_notices.back(), static_cast<UINT>(EN_VSCROLL));
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 4);
  // The request for 100 lines is cut to 20 - 4 = 16.
  SendMessageA(edit, EM_LINESCROLL, 0, 100);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 16);  // the last page
  SendMessageA(edit, EM_SETSEL, 0, 0);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

  win::headless::PumpMessages();
  RECT client;
  GetClientRect(edit, &client);
  // The bar lies outside the client area, so x goes beyond client.right.
  win::headless::Click(edit, client.right + 8, client.bottom - 3);  // the bar's down arrow
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);

  // Typing past the last line scrolls with ES_AUTOVSCROLL.
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, text.size(), text.size());
  win::headless::Key(VK_RETURN);
  win::headless::TypeText("ultima");
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 21);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 17);

  HWND fixed = Make("uno", 0, 150, 3);
  SetFocus(fixed);
  SendMessageA(fixed, EM_SETSEL, 3, 3);
  // The beep count keeps running, so only the increase matters. Of four Enters, two fill the three
  // visible lines and the other two are refused with a beep.
  int beeps = win::headless::BeepCount();
  for (int i = 0; i < 4; ++i) win::headless::Key(VK_RETURN);
  win::headless::PumpMessages();
  EXPECT_EQ(SendMessageA(fixed, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_GE(win::headless::BeepCount(), beeps + 2);
}

// An unwrapped edit that does not follow the caret sideways, or whose horizontal
// bar is out of step.
TEST_F(MultilineEditTest, SidewaysScrolling) {
  HWND edit = Make(kText, ES_AUTOHSCROLL | WS_HSCROLL, 120, 3);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
  win::headless::Key(VK_END);
  win::headless::PumpMessages();
  int atEnd = GetScrollPos(edit, SB_HORZ);
  RECT client;
  GetClientRect(edit, &client);
  // The bar counts in pixels: text 400 wide in a client area of 120 must scroll by at least 280 to
  // show its end.
  EXPECT_GE(atEnd, TextWidth(kText) - client.right);
  win::headless::Key(VK_HOME);
  win::headless::PumpMessages();
  EXPECT_EQ(GetScrollPos(edit, SB_HORZ), 0);
  // wParam is the sideways distance in characters and lParam the vertical one in lines; the caret
  // keys are not involved.
  SendMessageA(edit, EM_LINESCROLL, 4, 0);
  EXPECT_GT(GetScrollPos(edit, SB_HORZ), 0);
}

// Enter belongs to a dialog's default button unless the edit has ES_WANTRETURN.
TEST_F(MultilineEditTest, WantReturn) {
  // WM_GETDLGCODE carries the pending message in lParam, so the edit can answer for this key press
  // alone. The tests ask directly, without a dialog.
  MSG enter{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  HWND plain = Make("", 0, 100, 3);
  HWND wants = Make("", ES_WANTRETURN, 100, 3);
  EXPECT_FALSE(SendMessageA(plain, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
  EXPECT_TRUE(SendMessageA(wants, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
}

}  // namespace

}  // namespace controlstest
