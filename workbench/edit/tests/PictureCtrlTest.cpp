// The picture control over pictures of the picker library: the parent's background it
// keeps behind the picture, and the stippled look of a disabled control.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "CPictureCtrl.h"
#include "PickerModule.h"
#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"
#include "win/detail/headless.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;

constexpr const char* kHostClass = "PictureCtrlTestHost";
constexpr uint32_t kJanuary = 25900;  // 160 x 120
constexpr int kPictureWidth = 160, kPictureHeight = 120;
constexpr uint32_t kBlue = 0x0000FF, kGreen = 0x00FF00, kYellow = 0xFFFF00;

// What the host erases with: `left` up to x = 80, `right` beyond.
uint32_t gLeft = kBlue, gRight = kGreen;

COLORREF AsColorRef(uint32_t pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_ERASEBKGND) return ::DefWindowProcA(window, message, wParam, lParam);
  HDC dc = reinterpret_cast<HDC>(wParam);
  const RECT left{0, 0, 80, 600}, right{80, 0, 600, 600};
  HBRUSH leftBrush = ::CreateSolidBrush(AsColorRef(gLeft)), rightBrush = ::CreateSolidBrush(AsColorRef(gRight));
  ::FillRect(dc, &left, leftBrush);
  ::FillRect(dc, &right, rightBrush);
  ::DeleteObject(leftBrush);
  ::DeleteObject(rightBrush);
  return 1;
}

class PictureCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zyl::win::set_program_folder_for_testing(TEST_APP_DIR);
    ASSERT_NE(LoadPickerModule(), nullptr);
    static const bool registered = [] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = HostProc;
      windowClass.lpszClassName = kHostClass;
      return ::RegisterClassA(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    gLeft = kBlue;
    gRight = kGreen;
    m_Host = ::CreateWindowExA(0, kHostClass, "Mese", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(m_Host, nullptr);
  }
  void TearDown() override {
    if (m_Picture.GetSafeHwnd() != nullptr) m_Picture.DestroyWindow();
    if (m_Host != nullptr) ::DestroyWindow(m_Host);
    AfxSetResourceHandle(nullptr);
    FreePickerModule();
  }

  // The control at (x, y) of the host, its picture loaded from the picker library
  // while that is the resource module, as the month picker does.
  void MakePicture(int x, int y, int width, int height, bool autoSize) {
    ASSERT_TRUE(m_Picture.Create("", WS_CHILD | WS_VISIBLE, CRect(x, y, x + width, y + height),
                                 CWnd::FromHandle(m_Host), 1253));
    m_Picture.SetAutoSize(autoSize);
    AfxSetResourceHandle(PickerModule());
    m_Picture.SetBitmap(kJanuary);
    AfxSetResourceHandle(nullptr);
    ASSERT_TRUE(m_Picture.HasBitmap());
    headless::PumpMessages();
  }

  uint32_t Pixel(int x, int y) { return headless::GetPixel(m_Picture.GetSafeHwnd(), x, y) & 0xFFFFFF; }

  std::vector<uint32_t> PicturePixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kPictureHeight; ++y)
      for (int x = 0; x < kPictureWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }

  HWND m_Host = nullptr;
  CPictureCtrl m_Picture;
};

// Catches a background copied from the wrong place of the parent (not where the
// control sits), taken again on a later paint, or not taken at all.
TEST_F(PictureCtrlTest, CapturedBackgroundIsTheParentsBehindTheControlAndIsKept) {
  m_Picture.SetCaptureBackground(true);
  // Control x 0..199 lies over host x 60..259: the host's colours change at control x 20.
  MakePicture(60, 10, 200, 150, false);
  const struct {
    int x, y;
    uint32_t expected;
  } beside[] = {{10, 140, kBlue}, {30, 140, kGreen}, {180, 60, kGreen}};
  for (const auto& point : beside) EXPECT_EQ(Pixel(point.x, point.y), point.expected) << point.x << "," << point.y;

  gLeft = gRight = kYellow;
  ::InvalidateRect(m_Host, nullptr, TRUE);
  headless::PumpMessages();
  ASSERT_EQ(headless::GetPixel(m_Host, 300, 200) & 0xFFFFFF, kYellow);
  for (const auto& point : beside) EXPECT_EQ(Pixel(point.x, point.y), point.expected) << point.x << "," << point.y;
}

// Catches a disabled control that looks for its picture where the picture did not come
// from (the resource manager, which does not hold the picker's pictures), and so draws
// none of it, or draws it whole.
TEST_F(PictureCtrlTest, DisabledPictureOfThePickerShowsEveryOtherPixel) {
  MakePicture(10, 10, kPictureWidth, kPictureHeight, true);
  const std::vector<uint32_t> enabled = PicturePixels();
  m_Picture.EnableWindow(FALSE);
  headless::PumpMessages();
  const std::vector<uint32_t> disabled = PicturePixels();
  const uint32_t behind = disabled[0] == enabled[0] ? disabled[1] : disabled[0];
  int differing = 0, kept = 0, stippled = 0;
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (enabled[i] == behind) continue;
    ++differing;
    if (disabled[i] == enabled[i]) ++kept;
    if (disabled[i] == behind) ++stippled;
  }
  ASSERT_GT(differing, kPictureWidth * kPictureHeight / 4);
  EXPECT_GT(kept, differing / 3);
  EXPECT_GT(stippled, differing / 3);
}

}  // namespace
