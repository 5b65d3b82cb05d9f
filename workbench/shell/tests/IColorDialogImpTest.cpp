// The program's colour dialog behind the application globals' factory.
#include "IColorDialogImp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CommandIds.h"
#include "RSolidColor.h"
#include "RWinColorPaletteDlgEx.h"
#include "win/detail/headless.h"
#include "win/detail/modal.h"

namespace {

constexpr UINT kRedArea = 2002;
constexpr UINT kLastArea = 2005;
constexpr UINT kGradientArea = 2007;
constexpr UINT kGradientChoices = 1008;
constexpr UINT kRadialStyle = 1011;
constexpr UINT kFirstAngle = 1017;
constexpr UINT kUpAngle = 1022;  // 90 degrees
constexpr int kBlueChoice = 4;

// The own dialog's palette pane: the child dialog holding the colour areas.
HWND PaneOf(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, kRedArea) != nullptr) return child;
  return nullptr;
}

// A click on a control of the pane, as the pointer makes it.
void ClickControl(HWND pane, UINT id, int x = 4, int y = 4) {
  win::headless::Click(::GetDlgItem(pane, static_cast<int>(id)), x, y);
  win::headless::PumpMessages();
}

RSolidColor PixelAt(HWND window, int x, int y) {
  const uint32_t pixel = win::headless::GetPixel(window, x, y);
  return RSolidColor(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel));
}

class IColorDialogImpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    ASSERT_TRUE(CreateColorDialogInterface(kColorDialogInterfaceId, &raw));
    dialog = static_cast<RColorDialogInterface*>(raw);
    dialog->SetColor(RColor(kBlack));
  }
  void TearDown() override {
    if (dialog) dialog->Release();
    win::headless::ClearModalAnswers();
  }
  void* raw = nullptr;
  RColorDialogInterface* dialog = nullptr;
};

// Catches a factory that answers an id it does not serve.
TEST_F(IColorDialogImpTest, FactoryServesTheColourDialogIdOnly) {
  void* other = reinterpret_cast<void*>(1);
  EXPECT_FALSE(CreateColorDialogInterface(kColorDialogInterfaceId + 1, &other));
  EXPECT_EQ(other, nullptr);
}

// Catches flag 4 answered by the framework's dialog, a choice lost on OK or kept on
// cancel, and OK that does not remember the colour as recently used.
TEST_F(IColorDialogImpTest, FlagFourShowsTheOwnDialogAndKeepsTheChoiceOnOk) {
  bool own = false;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND help = ::GetDlgItem(request.window, kCmdHelp);
    own = help != nullptr && !::IsWindowVisible(help);
    HWND pane = PaneOf(request.window);
    if (pane == nullptr) return IDCANCEL;
    ::SendMessageA(pane, WM_COMMAND, MAKEWPARAM(kRedArea, BN_CLICKED), 0);
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  EXPECT_EQ(dialog->DoModal(nullptr, kColorDialogProgramDialog | kColorDialogPaletteOption), 1);
  EXPECT_TRUE(own);
  EXPECT_EQ(dialog->SelectedColor(), RColor(RSolidColor(255, 0, 0)));
  ASSERT_FALSE(RWinColorPaletteDlgEx::GetRecentColors().empty());
  EXPECT_EQ(RWinColorPaletteDlgEx::GetRecentColors().front(), RColor(RSolidColor(255, 0, 0)));

  dialog->SetColor(RColor(kBlack));
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest& request) -> INT_PTR {
    if (HWND pane = PaneOf(request.window)) ::SendMessageA(pane, WM_COMMAND, MAKEWPARAM(kRedArea, BN_CLICKED), 0);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog->DoModal(nullptr, kColorDialogProgramDialog), 2);
  EXPECT_EQ(dialog->SelectedColor(), RColor(kBlack));

  // Without flag 4 the framework's palette answers: no help button, no pane.
  bool framework = false;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    framework = ::GetDlgItem(request.window, kCmdHelp) == nullptr && ::GetDlgItem(request.window, kRedArea) != nullptr;
    return IDCANCEL;
  });
  EXPECT_EQ(dialog->DoModal(nullptr, 0), 2);
  EXPECT_TRUE(framework);
}

// Catches a gradient that the pane's controls do not make, that OK does not hand to
// the interface or to the recently used colours, a gradient area not drawn as the
// gradient, a start gradient whose style and angle the pane does not show, and a
// cancel that keeps a change.
TEST_F(IColorDialogImpTest, GradientPickedInThePaneComesBackAndIsKept) {
  const RColor expected =
      RWinColorPaletteDlgEx::MakeGradient(RSolidColor(255, 0, 0), RSolidColor(0, 0, 255), RWinColorPaletteDlgEx::kRadial, 5);
  RSolidColor middle, corner;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND pane = PaneOf(request.window);
    if (pane == nullptr) return IDCANCEL;
    ClickControl(pane, kRedArea);
    ClickControl(pane, kRadialStyle);
    ClickControl(pane, kUpAngle);
    RECT strip{};
    ::GetClientRect(::GetDlgItem(pane, kGradientChoices), &strip);
    const int cellWidth = strip.right / RWinColorPaletteDlgEx::kGradientChoiceCount;
    ClickControl(pane, kGradientChoices, cellWidth * kBlueChoice + cellWidth / 2, strip.bottom / 2);
    HWND area = ::GetDlgItem(pane, kGradientArea);
    RECT box{};
    ::GetClientRect(area, &box);
    middle = PixelAt(area, box.right / 2, box.bottom / 2);
    corner = PixelAt(area, 3, 3);
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    win::headless::SavePng(request.window, TEST_OUTPUT_DIR "/colour-dialog-gradient.png", true);
    ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  });
  EXPECT_EQ(dialog->DoModal(nullptr, kColorDialogProgramDialog), 1);
  EXPECT_FALSE(dialog->IsSelectedColorSolid());
  EXPECT_EQ(dialog->SelectedColor(), expected);
  // The radial gradient: red at the centre of its area, near blue at the corners.
  EXPECT_GT(middle.GetRed(), 200);
  EXPECT_LT(middle.GetBlue(), 60);
  EXPECT_GT(corner.GetBlue(), 150);
  EXPECT_LT(corner.GetRed(), 100);
  ASSERT_FALSE(RWinColorPaletteDlgEx::GetRecentColors().empty());
  EXPECT_EQ(RWinColorPaletteDlgEx::GetRecentColors().front(), expected);

  // Opened on the gradient: its style and angle are checked. The recently used area
  // offers it again; a new angle then Cancel changes nothing.
  bool shown = false;
  RColor offered;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    HWND pane = PaneOf(request.window);
    if (pane == nullptr) return IDCANCEL;
    shown = ::IsDlgButtonChecked(pane, kRadialStyle) == BST_CHECKED && ::IsDlgButtonChecked(pane, kUpAngle) == BST_CHECKED;
    auto* palette = dynamic_cast<RWinColorPaletteDlgEx*>(CWnd::FromHandlePermanent(pane));
    if (palette != nullptr) offered = palette->GetAreaColor(kLastArea);
    ClickControl(pane, kFirstAngle);
    return IDCANCEL;
  });
  dialog->SetColor(expected);
  EXPECT_EQ(dialog->DoModal(nullptr, kColorDialogProgramDialog | kColorDialogPaletteOption), 2);
  EXPECT_TRUE(shown);
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(dialog->SelectedColor(), expected);
  EXPECT_EQ(RWinColorPaletteDlgEx::GetRecentColors().front(), expected);
}

}  // namespace
