// A monthly calendar coloured through the program's own colour dialog: the calendar's
// colour command opens it, a red to blue gradient is picked in its palette pane and
// fills the calendar; undone and redone, saved and opened again, the program prints
// it to the "PDF" printer, where the page runs from red on the left to blue on the
// right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CommandIds.h"
#include "HeadlessProgramTest.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RCommandDispatch.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "RWinColorPaletteDlgEx.h"
#include "win/detail/headless.h"
#include "zyl_testing/netpbm.h"
#include "zyl_testing/program_run.h"
#include "zyl_testing/shell_command.h"

namespace {

namespace fs = std::filesystem;
namespace headless = win::headless;

constexpr int32_t kMonthlyCalendarProject = 4;
constexpr uint32_t kCalendarUniqueId = 4000;
constexpr UINT kRedArea = 2002;
constexpr UINT kLinearStyle = 1009;
constexpr UINT kRightAngle = 1017;  // 0 degrees: left to right
constexpr UINT kGradientChoices = 1008;
constexpr int kBlueChoice = 4;

RComponentView* CalendarView(RDocument& document) {
  RComponentDocument* calendar = document.GetComponentWithUniqueId(kCalendarUniqueId);
  return calendar != nullptr ? dynamic_cast<RComponentView*>(calendar->GetActiveView()) : nullptr;
}

// The palette pane of the program's colour dialog: the child holding the colour areas.
HWND PaneOf(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::GetDlgItem(child, kRedArea) != nullptr) return child;
  return nullptr;
}

void ClickControl(HWND pane, UINT id, int x = 4, int y = 4) {
  headless::Click(::GetDlgItem(pane, static_cast<int>(id)), x, y);
  headless::PumpMessages();
}

// Mean column of the page's pixels that `accepts` takes, and how many there are.
template <class Accepts>
double MeanColumn(const zyl::testing::NetpbmPicture& page, Accepts accepts, int64_t& count) {
  double sum = 0;
  count = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (accepts(page.At(x, y))) {
        sum += x;
        ++count;
      }
  return count > 0 ? sum / double(count) : -1.0;
}

class CalendarGradientTest : public HeadlessProgramTest {};

// Catches a colour command that does not reach the program's dialog, a gradient from
// the pane that does not reach the calendar or its file, an action that does not undo,
// and a gradient printed flat: the printed red, purple and blue must lie left to right.
TEST_F(CalendarGradientTest, GradientPickedInTheColourDialogFillsAndPrints) {
  const std::string path = m_Folder + "/Sfumato.zyl";
  const RColor expected = RWinColorPaletteDlgEx::MakeGradient(RSolidColor(255, 0, 0), RSolidColor(0, 0, 255),
                                                              RWinColorPaletteDlgEx::kLinear, 0);
  RCalimorApplication application;
  ASSERT_NO_FATAL_FAILURE(Start(application));
  {
    const RProjectParams params(kMonthlyCalendarProject, 0, 0, GetProjectTypeList().FindByType(kMonthlyCalendarProject));
    RCalimorDocument* document = application.CreateProjectDocument(params, false);
    ASSERT_NE(document, nullptr);
    RComponentView* calendar = CalendarView(*document);
    ASSERT_NE(calendar, nullptr);
    bool picked = false;
    headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
      HWND pane = PaneOf(request.window);
      if (pane == nullptr) return IDCANCEL;
      ClickControl(pane, kRedArea);
      ClickControl(pane, kLinearStyle);
      ClickControl(pane, kRightAngle);
      RECT strip{};
      ::GetClientRect(::GetDlgItem(pane, kGradientChoices), &strip);
      const int cell = strip.right / RWinColorPaletteDlgEx::kGradientChoiceCount;
      ClickControl(pane, kGradientChoices, cell * kBlueChoice + cell / 2, strip.bottom / 2);
      picked = true;
      ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return 0;
    });
    const int32_t steps = document->GetUndoManager().CountUndoableActions();
    EXPECT_TRUE(framework::DispatchCommandMap(*calendar, kCmdObjectColor, CN_COMMAND, nullptr, nullptr));
    headless::PumpMessages();
    ASSERT_TRUE(picked);
    EXPECT_EQ(document->GetUndoManager().CountUndoableActions(), steps + 1);
    EXPECT_EQ(calendar->GetBackgroundColor(), expected);
    document->GetUndoManager().UndoAction();
    EXPECT_FALSE(calendar->GetBackgroundColor().IsGradient());
    document->GetUndoManager().RedoAction();
    EXPECT_EQ(calendar->GetBackgroundColor(), expected);
    ASSERT_TRUE(document->OnSaveDocument(path.c_str()));
    document->OnCloseDocument();
  }
  {
    auto* document = dynamic_cast<RCalimorDocument*>(application.OpenDocumentFile(path.c_str()));
    ASSERT_NE(document, nullptr);
    RComponentView* calendar = CalendarView(*document);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetBackgroundColor(), expected);
    document->OnCloseDocument();
  }
  Stop(application);

  const std::string pdf = PrintWithProgram(PROGRAM_PATH, path);
  ASSERT_FALSE(pdf.empty());
  const std::string picture = m_Folder + "/page";
  zyl_testing::RunCommand("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + picture + "' 2>/dev/null");
  const zyl::testing::NetpbmPicture page = zyl::testing::ReadNetpbm(picture + ".ppm");
  ASSERT_FALSE(page.Empty());
  int64_t reds = 0, purples = 0, blues = 0;
  const double red = MeanColumn(page, [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }, reds);
  const double purple = MeanColumn(
      page, [](const uint8_t* p) { return p[0] > 90 && p[0] < 165 && p[1] < 60 && p[2] > 90 && p[2] < 165; }, purples);
  const double blue = MeanColumn(page, [](const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; }, blues);
  const int64_t enough = int64_t(page.width) * page.height / 50;
  EXPECT_GT(reds, enough);
  EXPECT_GT(purples, enough);
  EXPECT_GT(blues, enough);
  EXPECT_LT(red, purple);
  EXPECT_LT(purple, blue);
  fs::create_directories(CALENDAR_TEST_OUTPUT);
  fs::copy_file(picture + ".ppm", std::string(CALENDAR_TEST_OUTPUT) + "/gradient-calendar.ppm",
                fs::copy_options::overwrite_existing);
}

}  // namespace
