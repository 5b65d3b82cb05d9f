#include "mfc/CToolTipCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Catches tools added under one identity and looked up or removed under another
// (whole windows by handle, rectangles by id).
TEST(CToolTipCtrlTest, ToolsAreFoundAsTheyWereAdded) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 7));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&parent));

  ASSERT_TRUE(tips.AddTool(&child, "Pulsante"));
  const CRect area(100, 100, 150, 150);
  ASSERT_TRUE(tips.AddTool(&parent, "Zona", &area, 5));
  EXPECT_EQ(tips.GetToolCount(), 2);

  CString text;
  tips.GetText(text, &child);
  EXPECT_EQ(std::string(text), "Pulsante");
  tips.UpdateTipText("Altro", &parent, 5);
  tips.GetText(text, &parent, 5);
  EXPECT_EQ(std::string(text), "Altro");

  tips.DelTool(&child);
  EXPECT_EQ(tips.GetToolCount(), 1);
  tips.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
