/*
 * Checks a dialog that lays child dialogs over a placeholder control, and a rich edit that can be
 * display-only or show its parent's background. The dialog tests register children first and make
 * the host window afterwards, then compare rectangles and visibility. The rich edit tests put the
 * control in a real parent window, pump messages so that focus and painting settle, and read the
 * outcome from the focus, the cursor or a pixel.
 */
#include "RHostDialog.h"

#include <gtest/gtest.h>

#include "RRichEditCtrlEx.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "shell_test_ids.h"

namespace {

using win::headless::PumpMessages;

class RHostDialogTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // GetSafeHwnd is null when a test leaves no window, so only a live one is destroyed.
    if (host.GetSafeHwnd()) host.DestroyWindow();
  }
  RHostDialog host{IDD_HOST};
};

// Catches children placed anywhere but their placeholder, or ShowChild showing two.
TEST_F(RHostDialogTest, TwoChildrenAtOnePlaceholderShowOneAtATime) {
  host.AddChild(nullptr, IDD_CHILD_A, IDC_PLACEHOLDER);
  host.AddChild(nullptr, IDD_CHILD_B, IDC_PLACEHOLDER);
  ASSERT_TRUE(host.Create(IDD_HOST, nullptr));
  PumpMessages();
  ASSERT_EQ(host.GetChildCount(), 2);
  CWnd* placeholder = host.GetDlgItem(IDC_PLACEHOLDER);
  // The placeholder only marks a position; left visible or enabled, it could paint or take input
  // where the children sit.
  EXPECT_FALSE(placeholder->IsWindowVisible());
  EXPECT_FALSE(placeholder->IsWindowEnabled());
  CRect expected, a, b;
  placeholder->GetWindowRect(&expected);
  host.GetChild(0)->m_pChild->GetWindowRect(&a);
  host.GetChild(1)->m_pChild->GetWindowRect(&b);
  EXPECT_EQ(a, expected);
  EXPECT_EQ(b, expected);

  host.ShowChild(IDD_CHILD_B);
  EXPECT_FALSE(host.GetChild(0)->m_pChild->IsWindowVisible());
  EXPECT_TRUE(host.GetChild(1)->m_pChild->IsWindowVisible());
  // The false argument leaves the other children alone: B is still visible from the call before,
  // so both now show.
  host.ShowChild(IDD_CHILD_A, false);
  EXPECT_TRUE(host.GetChild(0)->m_pChild->IsWindowVisible());
  EXPECT_TRUE(host.GetChild(1)->m_pChild->IsWindowVisible());
}

TEST_F(RHostDialogTest, AChildTemplateThatCannotBeMadeEndsTheDialogWithMinusOne) {
  host.AddChild(nullptr, 30999, IDC_PLACEHOLDER);
  EXPECT_EQ(host.DoModal(), -1);
}

// Catches a display-only rich edit that takes the focus or shows the text cursor.
TEST(RRichEditCtrlExTest, DisplayOnlyLeavesTheFocusOnTheDialog) {
  HostWindow dialog(300, 200);
  RRichEditCtrlEx edit(RRichEditCtrlEx::kDisplayOnly);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 100), &dialog, IDC_HOST_EDIT));
  edit.SetWindowText("Grazie a tutti");
  // The dialog needs the focus before the click, or there would be nothing for the edit to take
  // away.
  dialog.SetFocus();
  PumpMessages();
  win::headless::Click(edit.m_hWnd, 20, 20);
  PumpMessages();
  EXPECT_NE(::GetFocus(), edit.m_hWnd);
  EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
  // A nonzero answer to WM_SETCURSOR stops further handling, so the arrow set by the edit stays.
  EXPECT_TRUE(edit.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(edit.m_hWnd), HTCLIENT));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
}

// A parent whose dialog background is a solid green brush.
class GreenParent : public HostWindow {
 public:
  GreenParent() : HostWindow(300, 200) { m_Brush = ::CreateSolidBrush(RGB(0, 160, 0)); }
  ~GreenParent() override { ::DeleteObject(m_Brush); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CTLCOLORDLG) return reinterpret_cast<LRESULT>(m_Brush);
    return HostWindow::WindowProc(message, wParam, lParam);
  }

 private:
  HBRUSH m_Brush;
};

// Catches a rich edit that keeps its own background when told to take the parent's.
TEST(RRichEditCtrlExTest, ParentBackgroundComesFromTheDialogBrush) {
  GreenParent parent;
  RRichEditCtrlEx edit(RRichEditCtrlEx::kParentBackground);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 100), &parent, IDC_HOST_EDIT));
  edit.Invalidate(TRUE);
  PumpMessages();
  // The edit is 190 x 90 and empty, so (150, 60) can show only background.
  EXPECT_EQ(PixelAt(edit.m_hWnd, 150, 60), RGB(0, 160, 0));
}

}  // namespace
