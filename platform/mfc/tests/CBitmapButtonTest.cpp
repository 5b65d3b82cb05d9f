#include "mfc/CBitmapButton.h"

#include <gtest/gtest.h>

#include <string>

#include "ctl_resources.h"
#include "mfc/Geometry.h"
#include "win/detail/headless.h"

namespace {

constexpr uint32_t kUp = 0xFF0000;
constexpr uint32_t kDown = 0x00A000;
constexpr uint32_t kFocus = 0x0000FF;
constexpr uint32_t kDisabled = 0x808080;

class CBitmapButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 80, nullptr, nullptr));
  }
  uint32_t Shown(CBitmapButton& button) {
    button.RedrawWindow();
    return win::headless::GetPixel(button.m_hWnd, 4, 4);
  }
  CWnd host;
};

// Catches a look drawn for the wrong state, a pressed look that does not follow the
// highlight, and a button not sized to its bitmap.
TEST_F(CBitmapButtonTest, DrawsTheLookOfEachState) {
  CBitmapButton button;
  ASSERT_TRUE(button.Create(nullptr, WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 25, 25), &host, 7));
  ASSERT_TRUE(button.LoadBitmaps(IDB_LOOK_UP, IDB_LOOK_DOWN, IDB_LOOK_FOCUS, IDB_LOOK_DISABLED));
  button.SizeToContent();
  CRect rect;
  button.GetWindowRect(&rect);
  host.ScreenToClient(&rect);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 10);
  EXPECT_EQ(rect.Width(), 24);
  EXPECT_EQ(rect.Height(), 16);

  EXPECT_EQ(Shown(button), kUp);
  button.SetState(TRUE);
  EXPECT_EQ(Shown(button), kDown);
  button.SetState(FALSE);
  button.SetFocus();
  EXPECT_EQ(Shown(button), kFocus);
  host.SetFocus();
  button.EnableWindow(FALSE);
  EXPECT_EQ(Shown(button), kDisabled);

  button.EnableWindow(TRUE);
  button.SetState(TRUE);
  button.RedrawWindow();
  const std::string path = ::testing::TempDir() + "bitmap_button_pressed.png";
  EXPECT_TRUE(win::headless::SavePng(host.m_hWnd, path.c_str()));
}

// Catches looks without a bitmap that draw nothing instead of the up bitmap, and a
// missing up bitmap reported as success.
TEST_F(CBitmapButtonTest, MissingLooksFallBackToUp) {
  CBitmapButton button;
  ASSERT_TRUE(button.Create(nullptr, WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 24, 16), &host, 8));
  ASSERT_TRUE(button.LoadBitmaps(IDB_LOOK_UP));
  button.SetState(TRUE);
  EXPECT_EQ(Shown(button), kUp);
  button.EnableWindow(FALSE);
  EXPECT_EQ(Shown(button), kUp);

  EXPECT_FALSE(button.LoadBitmaps(999u));
  EXPECT_FALSE(button.LoadBitmaps(IDB_LOOK_UP, 998u));
  EXPECT_NE(button.m_bitmap.m_hObject, nullptr);
}

// Catches AutoLoad that does not derive the bitmap names from the control's text,
// fails on the optional looks, or leaves the control at its template size.
TEST_F(CBitmapButtonTest, AutoLoadNamesLooksAfterTheText) {
  ASSERT_NE(CreateWindowExA(0, "Button", "look", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 30, 5, 60, 40, host.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(12)), nullptr, nullptr),
            nullptr);
  CBitmapButton button;
  ASSERT_TRUE(button.AutoLoad(12, &host));
  CRect rect;
  button.GetClientRect(&rect);
  EXPECT_EQ(rect.Width(), 24);
  EXPECT_EQ(rect.Height(), 16);
  button.SetState(TRUE);
  EXPECT_EQ(Shown(button), kDown);
  EXPECT_EQ(button.m_bitmapFocus.m_hObject, nullptr);

  CBitmapButton missing;
  EXPECT_FALSE(missing.AutoLoad(13, &host));
}

}  // namespace
