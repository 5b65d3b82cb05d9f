// A monthly calendar coloured through the program's own colour dialog: the calendar's
// colour command opens it, a red to blue gradient is picked in its palette pane and
// fills the calendar; undone and redone, saved and opened again, the program prints
// it to the "PDF" printer, where the page runs from red on the left to blue on the
// right.
#include <gtest/gtest.h>

#include <cmath>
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
constexpr UINT kRadialStyle = 1011;
constexpr UINT kSquareStyle = 1013;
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

bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
bool IsPurple(const uint8_t* p) { return p[0] > 90 && p[0] < 165 && p[1] < 60 && p[2] > 90 && p[2] < 165; }
bool IsBlue(const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; }

// The centre of the page's pixels that `accepts` takes, and how many there are.
template <class Accepts>
void CentreOf(const zyl::testing::NetpbmPicture& page, Accepts accepts, double& x, double& y, int64_t& count) {
  double sumX = 0, sumY = 0;
  count = 0;
  for (int py = 0; py < page.height; ++py)
    for (int px = 0; px < page.width; ++px)
      if (accepts(page.At(px, py))) {
        sumX += px;
        sumY += py;
        ++count;
      }
  x = count > 0 ? sumX / double(count) : -1.0;
  y = count > 0 ? sumY / double(count) : -1.0;
}

// The mean distance from (x, y) of the page's pixels that `accepts` takes.
template <class Accepts>
double MeanDistance(const zyl::testing::NetpbmPicture& page, Accepts accepts, double x, double y) {
  double sum = 0;
  int64_t count = 0;
  for (int py = 0; py < page.height; ++py)
    for (int px = 0; px < page.width; ++px)
      if (accepts(page.At(px, py))) {
        sum += std::hypot(px - x, py - y);
        ++count;
      }
  return count > 0 ? sum / double(count) : -1.0;
}

class CalendarGradientTest : public HeadlessProgramTest {
 protected:
  // Colours a monthly calendar with the red to blue gradient of `styleRadio` picked in
  // the colour dialog its colour command opens, checks that the action undoes and
  // redoes and that the file keeps the gradient, then prints the saved project with the
  // program; `page` is the printed page at 40 dpi.
  void ColourSaveAndPrint(UINT styleRadio, int style, const std::string& name, zyl::testing::NetpbmPicture& page,
                          std::string& pdf) {
    const std::string path = m_Folder + "/" + name + ".zyl";
    const RColor expected = RWinColorPaletteDlgEx::MakeGradient(RSolidColor(255, 0, 0), RSolidColor(0, 0, 255), style, 0);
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
        ClickControl(pane, styleRadio);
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

    pdf = PrintWithProgram(PROGRAM_PATH, path);
    ASSERT_FALSE(pdf.empty());
    const std::string picture = m_Folder + "/" + name;
    zyl_testing::RunCommand("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + picture + "' 2>/dev/null");
    page = zyl::testing::ReadNetpbm(picture + ".ppm");
    ASSERT_FALSE(page.Empty());
  }
};

// Catches a colour command that does not reach the program's dialog, a gradient from
// the pane that does not reach the calendar or its file, an action that does not undo,
// and a gradient printed flat: the printed red, purple and blue must lie left to right.
TEST_F(CalendarGradientTest, GradientPickedInTheColourDialogFillsAndPrints) {
  zyl::testing::NetpbmPicture page;
  std::string pdf;
  ASSERT_NO_FATAL_FAILURE(ColourSaveAndPrint(kLinearStyle, RWinColorPaletteDlgEx::kLinear, "Sfumato", page, pdf));
  const std::string picture = m_Folder + "/Sfumato";
  int64_t reds = 0, purples = 0, blues = 0;
  const double red = MeanColumn(page, IsRed, reds);
  const double purple = MeanColumn(page, IsPurple, purples);
  const double blue = MeanColumn(page, IsBlue, blues);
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

// Catches radial and square gradients that print flat, inside out or off centre: red in
// the middle of the calendar, purple round it and blue outermost, in a document of
// shapes that stays small.
TEST_F(CalendarGradientTest, RadialAndSquareGradientsPrintFromTheMiddleOutwards) {
  const struct {
    UINT radio;
    int style;
    const char* name;
  } cases[] = {{kRadialStyle, RWinColorPaletteDlgEx::kRadial, "Radiale"},
               {kSquareStyle, RWinColorPaletteDlgEx::kSquare, "Quadrato"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zyl::testing::NetpbmPicture page;
    std::string pdf;
    ASSERT_NO_FATAL_FAILURE(ColourSaveAndPrint(c.radio, c.style, c.name, page, pdf));
    EXPECT_LT(fs::file_size(pdf), 1024u * 1024u);
    double x = 0, y = 0, px = 0, py = 0, bx = 0, by = 0;
    int64_t reds = 0, purples = 0, blues = 0;
    CentreOf(page, IsRed, x, y, reds);
    CentreOf(page, IsPurple, px, py, purples);
    CentreOf(page, IsBlue, bx, by, blues);
    const int64_t enough = int64_t(page.width) * page.height / 100;
    EXPECT_GT(reds, enough);
    EXPECT_GT(purples, enough);
    EXPECT_GT(blues, enough);
    // The rings share one centre.
    EXPECT_NEAR(px, x, page.width / 20.0);
    EXPECT_NEAR(py, y, page.height / 20.0);
    EXPECT_NEAR(bx, x, page.width / 20.0);
    EXPECT_NEAR(by, y, page.height / 20.0);
    const double red = MeanDistance(page, IsRed, x, y), purple = MeanDistance(page, IsPurple, x, y),
                 blue = MeanDistance(page, IsBlue, x, y);
    EXPECT_LT(red, purple);
    EXPECT_LT(purple, blue);
  }
}

}  // namespace
