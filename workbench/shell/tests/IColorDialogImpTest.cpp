// The program's colour dialog behind the application globals' factory.
#include "IColorDialogImp.h"

#include <gtest/gtest.h>

#include "CommandIds.h"
#include "RSolidColor.h"
#include "RWinColorPaletteDlgEx.h"
#include "win/detail/headless.h"
#include "win/detail/modal.h"

namespace {

constexpr UINT kRedArea = 2002;

// The own dialog's palette pane: the child dialog holding the colour areas.
HWND PaneOf(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, kRedArea) != nullptr) return child;
  return nullptr;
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

}  // namespace
