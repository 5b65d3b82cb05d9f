// The banner length dialog over a banner project's panel: its limits and what OK
// stores in the configuration copy.
#include "RBannerLengthDialog.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ApplicationFixture.h"
#include "RBannerPanel.h"
#include "RBannerProject.h"
#include "RCalimorDocument.h"
#include "RProject.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "host_window.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/window.h"
#include "zyl_testing/dialog_driving.h"

namespace shell_test {
namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;
using zyl::testing::Click;

constexpr int kLeftMargin = 1001, kRightMargin = 1004, kCustomLength = 1006, kLength = 1011;

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A banner project of its own on the program's document: the panel the dialog edits.
class BannerLengthTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    MakeProgramFolder();
    ASSERT_TRUE(Start("/Banner"));
    ASSERT_EQ(Documents().size(), 1u);
    RCalimorDocument* document = Documents()[0];
    banner = std::make_unique<RBannerProject>(document, RProjectParams(21, 0, 0, GetProjectTypeList().FindByType(21)));
    banner->Initialize(document->GetPrinter(), false, false);
    panel = banner->GetBannerPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->GetPaperLengthInInches(), 0);
  }
  void TearDown() override {
    banner.reset();
    ApplicationTest::TearDown();
  }

  // Runs `act` on the open dialog; `refusals` counts the messages it caused and
  // `closed` whether it ended.
  INT_PTR Run(RBannerLengthDialog& dialog, const std::function<void(HWND)>& act) {
    refusals = 0;
    closed = false;
    headless::SetModalHandler([&](const ModalRequest& request) -> INT_PTR {
      if (request.kind == ModalKind::MessageBox) {
        ++refusals;
        return IDOK;
      }
      headless::PumpMessages();
      act(request.window);
      closed = !::IsWindow(request.window) || !::IsWindowVisible(request.window);
      return closed ? 0 : -1;
    });
    return dialog.DoModal();
  }

  std::unique_ptr<RBannerProject> banner;
  RBannerPanel* panel = nullptr;
  int refusals = 0;
  bool closed = false;
};

// Catches margins shown in the wrong unit, length controls enabled without the box,
// a checked box that does not fill the minimum, and OK that stores other values.
TEST_F(BannerLengthTest, CheckingTheBoxFillsTheMinimumAndOkStoresIt) {
  RBannerLengthDialog dialog(panel);
  std::string left, length;
  bool enabledBefore = true, enabledAfter = false;
  const INT_PTR result = Run(dialog, [&](HWND window) {
    left = Text(window, kLeftMargin);
    enabledBefore = ::IsWindowEnabled(::GetDlgItem(window, kLength));
    EXPECT_TRUE(SaveLook(window, "banner_length.png"));
    ::SendDlgItemMessageA(window, kCustomLength, BM_SETCHECK, BST_CHECKED, 0);
    Click(window, kCustomLength);
    enabledAfter = ::IsWindowEnabled(::GetDlgItem(window, kLength));
    length = Text(window, kLength);
    Click(window, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(left, "1");  // 1440 local units
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(length, "2");
  const RBannerConfiguration& config = dialog.GetConfiguration();
  EXPECT_EQ(config.customLengthFlag, 1);
  EXPECT_EQ(config.customLength, 2);
  EXPECT_FLOAT_EQ(config.firstMargin, 1440.0f);
  EXPECT_FLOAT_EQ(config.secondMargin, 1440.0f);
  EXPECT_EQ(refusals, 0);
}

// Catches margins or lengths let through past their limits, or refused inside them.
TEST_F(BannerLengthTest, MarginsAndLengthStayInsideTheirLimits) {
  // Wide margins need more sheets than the smallest banner: the minimum follows them.
  RBannerLengthDialog probe(panel);
  std::string minimumText;
  Run(probe, [&](HWND window) {
    ::SetDlgItemTextA(window, kLeftMargin, "40");
    ::SetDlgItemTextA(window, kRightMargin, "40");
    ::SendDlgItemMessageA(window, kCustomLength, BM_SETCHECK, BST_CHECKED, 0);
    Click(window, kCustomLength);
    minimumText = Text(window, kLength);
    Click(window, IDCANCEL);
  });
  const int minimum = std::atoi(minimumText.c_str());
  ASSERT_GT(minimum, 2);
  ASSERT_LT(minimum, 35);
  EXPECT_EQ(probe.GetConfiguration(), panel->GetBannerConfiguration()) << "Cancel changed the copy";

  struct Case {
    const char* what;
    const char *left, *right, *length;
    bool accepted;
  };
  const std::string below = std::to_string(minimum - 1), atMinimum = std::to_string(minimum);
  const Case cases[] = {
      {"margins of 40", "40", "40", atMinimum.c_str(), true},
      {"left margin of 41", "41", "40", atMinimum.c_str(), false},
      {"negative right margin", "0", "-1", "10", false},
      {"length below the minimum", "40", "40", below.c_str(), false},
      {"length of the maximum", "0", "0", "35", true},
      {"length past the maximum", "0", "0", "36", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RBannerLengthDialog dialog(panel);
    const INT_PTR result = Run(dialog, [&](HWND window) {
      ::SendDlgItemMessageA(window, kCustomLength, BM_SETCHECK, BST_CHECKED, 0);
      Click(window, kCustomLength);
      ::SetDlgItemTextA(window, kLeftMargin, c.left);
      ::SetDlgItemTextA(window, kRightMargin, c.right);
      ::SetDlgItemTextA(window, kLength, c.length);
      Click(window, IDOK);
    });
    EXPECT_EQ(closed, c.accepted);
    EXPECT_EQ(refusals, c.accepted ? 0 : 1);
    if (c.accepted) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dialog.GetConfiguration().customLength, std::atoi(c.length));
      EXPECT_FLOAT_EQ(dialog.GetConfiguration().firstMargin, 1440.0f * static_cast<float>(std::atoi(c.left)));
    }
  }
}

// Catches a stored margin that is not whole inches shown rounded up, or stored back
// as it was rather than as the whole number shown.
TEST_F(BannerLengthTest, AMarginOfPartInchesComesBackWhole) {
  RBannerConfiguration config = panel->GetBannerConfiguration();
  config.firstMargin = 2000.0f;  // 1.39 inches
  panel->SetBannerConfiguration(config, false);
  RBannerLengthDialog dialog(panel);
  std::string left;
  Run(dialog, [&](HWND window) {
    left = Text(window, kLeftMargin);
    ::SetDlgItemTextA(window, kRightMargin, "3");
    Click(window, IDOK);
  });
  EXPECT_EQ(left, "1");
  EXPECT_FLOAT_EQ(dialog.GetConfiguration().firstMargin, 1440.0f);
  EXPECT_FLOAT_EQ(dialog.GetConfiguration().secondMargin, 3.0f * 1440.0f);
  EXPECT_EQ(dialog.GetConfiguration().customLengthFlag, 0);
}

}  // namespace
}  // namespace shell_test
