/*
 * Drives a real font size combo box, created in a headless host window, against a stub view. The
 * fixture hands the combo a table of sizes through that view. The tests then type text, move the
 * selection or send keys, and read the outcome from the combo, from the sizes the view recorded
 * and from the recorded message boxes. Sizes are typed in points but reach the view in 1/1440
 * inch, 20 to a point.
 */
#include "RSizeComboBox.h"

#include <gtest/gtest.h>

#include "CommandIds.h"
#include "host_window.h"
#include "mfc/Geometry.h"
#include "RView.h"
#include "stub_settings.h"
#include "stub_view.h"

namespace {

class RSizeComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, CRect(0, 0, 80, 200), &host, kCmdBarFontSize));
    ASSERT_TRUE(combo.Initialize());
    // The leading 4 is the lower limit and not a list item: the 14 entries run from 6 to 72.
    view.sizes = RFontSizeInfo(4, 6, 8, 9, 10, 11, 12, 14, 18, 24, 30, 36, 48, 60, 72, 72, 12);
    combo.SetView(&view);
  }
  // Declared before the combo so that the parent window object is destroyed after its child.
  HostWindow host;
  RSizeComboBox combo;
  StubView view;
};

// Catches a size below the table's minimum applied as typed, or a message without the limits.
TEST_F(RSizeComboBoxTest, SizeBelowTheMinimumIsClampedWithAMessage) {
  EXPECT_EQ(combo.GetMinSize(), 4);
  EXPECT_EQ(combo.GetMaxSize(), 72);
  EXPECT_EQ(combo.GetCount(), 14);
  combo.SetWindowText("2");
  combo.ApplyValue(1);
  const auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Le dimensioni del carattere per questo tipo di progetto sono compresi tra 4 e 72 Punti.");
  CString text;
  combo.GetWindowText(text);
  EXPECT_STREQ(text, "4");
  ASSERT_EQ(view.appliedSizes.size(), 1u);
  // The clamped 4 points times 20 gives 80.
  EXPECT_EQ(view.appliedSizes[0], 80);
}

TEST_F(RSizeComboBoxTest, TextsReadAsTheirLeadingNumber) {
  struct Case {
    const char* typed;
    int applied;  // in 1/1440 inch
    bool message;
  };
  // "abc" has no leading number and ends at the minimum, 4 * 20 = 80; 99 is cut to 72, and 72 * 20
  // = 1440.
  const Case cases[] = {{"12", 240, false}, {"12 pt", 240, false}, {"abc", 80, true}, {"99", 1440, true}};
  for (const Case& c : cases) {
    // Requests are counted per case, so those of the case before must be gone.
    win::headless::ClearModalAnswers();
    view.appliedSizes.clear();
    combo.SetWindowText(c.typed);
    combo.ApplyValue(1);
    ASSERT_EQ(view.appliedSizes.size(), 1u) << c.typed;
    EXPECT_EQ(view.appliedSizes[0], c.applied) << c.typed;
    EXPECT_EQ(win::headless::ModalRequests().size(), c.message ? 1u : 0u) << c.typed;
  }
}

// Catches a list that loses the selection when a new table is set.
TEST_F(RSizeComboBoxTest, SettingAViewRefillsAndKeepsTheSelectedIndex) {
  combo.SetCurSel(3);
  view.sizes = RFontSizeInfo();
  combo.SetView(&view);
  // The default table starts at 6, which shows that the limits were replaced too.
  EXPECT_EQ(combo.GetMinSize(), 6);
  EXPECT_EQ(combo.GetCurSel(), 3);
  combo.SetView(nullptr);  // the list stays
  EXPECT_EQ(combo.GetCount(), 14);
}

// Catches a selection walk that shows the first component's size when the sizes differ.
TEST_F(RSizeComboBoxTest, SelectionOfDifferentSizesShowsAnEmptyField) {
  RView pane;
  view.panelView = &pane;
  auto* small = new StubTextView(RRealVectorRect(RRealRect(0, 0, 720, 720)), nullptr, &pane);
  auto* large = new StubTextView(RRealVectorRect(RRealRect(720, 0, 1440, 720)), nullptr, &pane);
  pane.AddComponentView(small);
  pane.AddComponentView(large);
  small->size = 240;  // 12 points
  large->size = 480;
  pane.GetSelection().Select(small, false);
  combo.UpdateFromSelection();
  CString text;
  combo.GetWindowText(text);
  EXPECT_STREQ(text, "12");
  // Passing false adds to the selection; the large view alone would show 24.
  pane.GetSelection().Select(large, false);
  combo.UpdateFromSelection();
  combo.GetWindowText(text);
  EXPECT_STREQ(text, "");
  EXPECT_TRUE(combo.IsWindowEnabled());

  small->character = large->character = false;  // nothing answers the combo's command
  combo.UpdateFromSelection();
  EXPECT_FALSE(combo.IsWindowEnabled());
  delete small;
  delete large;
}

// Catches Ctrl+Down moving past the last item or swallowing the key there.
TEST_F(RSizeComboBoxTest, CtrlDownStopsAtTheLastItem) {
  win::headless::KeyDown(VK_CONTROL);
  // The MSG built below carries no modifier, so the Ctrl state must have been processed first.
  win::headless::PumpMessages();
  combo.SetCurSel(12);
  MSG down{combo.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_TRUE(combo.PreTranslateMessage(&down));
  EXPECT_EQ(combo.GetCurSel(), 13);
  // At the last index, 13, the key is left unhandled for others to process.
  EXPECT_FALSE(combo.PreTranslateMessage(&down));
  EXPECT_EQ(combo.GetCurSel(), 13);
  // Releases Ctrl so that it is not still held for later tests.
  win::headless::KeyUp(VK_CONTROL);
  win::headless::PumpMessages();
}

}  // namespace
