// The grid style dialogs run by each kind on a copy of its grid, and the question a
// start-date change asks when the calendar has contents.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CalendarTestSupport.h"
#include "InterfaceIds.h"
#include "RCalendarActions.h"
#include "RCalendarView.h"
#include "RColorDialogInterface.h"
#include "RDateTimeInterface.h"
#include "RGridAttributesDialogs.h"
#include "RSelectCellDataMoveDlg.h"
#include "mfc/ModuleState.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"
#include "zyl_testing/dialog_driving.h"

namespace {

using namespace calendar_test;
namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;
using zyl::testing::Click;

// This is the answer to every colour question in these tests. It differs from the red and blue the
// tests set themselves, so a colour that came from the dialog can be told apart.
const RSolidColor kChosen(10, 120, 30);



// BM_SETCHECK changes the box without notifying the dialog. Where the dialog has to react at once,
// the tests follow this with a Click on the same control.
void SetCheck(HWND dialog, int id, bool on) {
  ::SendDlgItemMessageA(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A box in the indeterminate state counts as not checked.
bool IsChecked(HWND dialog, int id) {
  return ::SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Text(HWND dialog, int id) {
  // The zero fill leaves an empty string if nothing is written. Longer texts are cut at 511
  // characters.
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

YFont ItemFont(const RCalendarGrid& grid, int32_t item) {
  YFont font;
  // A negative result means the item gave no font. The check does not stop the test, so the caller
  // then goes on with a default font.
  EXPECT_GE(grid.GetItemFont(item, font), 0) << "item " << item;
  return font;
}

void SetItemColor(RCalendarGrid& grid, int32_t item, RSolidColor color) {
  // The present font is read first so that only its colour changes and its height and attributes
  // stay.
  YFont font = ItemFont(grid, item);
  font.color = color;
  grid.SetItemFont(item, &font);
}

// Prepares what a style dialog needs to run without a user: a colour dialog that answers by
// itself, the module that holds the dialog resources, and a handler that acts on each window as it
// opens.
class GridStyleDialogTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    // A click on a colour button asks this factory for its dialog and so gets kChosen at once.
    m_Globals.m_pColorDialogFactory = &zyl::testing::ChosenColorDialog<kChosen>::Factory;
    m_PreviousResources = AfxGetResourceHandle();
    // MFC looks up dialog templates in the module set here, so this has to come before the first
    // DoModal. The earlier handle is kept and put back in TearDown.
    AfxSetResourceHandle(LoadLibraryA((std::string(ZYL_TEST_APP_DIR) + "/Resource.so").c_str()));
  }
  void TearDown() override {
    // The handler holds references to local variables of the test that has just ended, so it must
    // not outlive it.
    headless::SetModalHandler(nullptr);
    AfxSetResourceHandle(m_PreviousResources);
    CalendarFixture::TearDown();
  }

  // Runs `act` on each dialog that opens; a dialog `act` leaves open is cancelled.
  void OnDialog(const std::function<void(HWND)>& act) {
    // Requests other than dialogs, such as message boxes, are answered with OK and never reach
    // act. Pending messages are pumped first so that act sees a dialog that has finished opening.
    // The window is tested afterwards because act may have closed it with OK.
    headless::SetModalHandler([act](const ModalRequest& request) -> INT_PTR {
      if (request.kind != ModalKind::Dialog) return IDOK;
      headless::PumpMessages();
      act(request.window);
      if (::IsWindow(request.window) && ::IsWindowVisible(request.window)) Click(request.window, IDCANCEL);
      return 0;
    });
  }

  // The manager belongs to the current sheet. It is fetched anew each time because some tests
  // replace m_Sheet, which would leave a stored reference dangling.
  RUndoManager& History() { return m_Sheet->document.GetUndoManager(); }
  HINSTANCE m_PreviousResources = nullptr;
  // The calendar must have an active view, and that view must be an RCalendarView, since neither
  // is checked here.
  RCalendarView& View(RCalendarDocument& calendar) { return static_cast<RCalendarView&>(*calendar.GetActiveView()); }
};

// One row of the table that lets a single test body run over the calendar kinds.
struct Kind {
  const char* type;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  RCalendarDocument* (*place)(RSheet&);
  int32_t reference;  // the item whose font the dialog shows
  int32_t sunday;     // -1: no box 1010
};

const Kind kKinds[] = {
    {"Daily Calendar", [](RSheet& s) -> RCalendarDocument* { return PlaceCalendar<RDailyCalendarDocument>(s, "Daily Calendar"); },
     RDayGrid::kHourItem, -1},
    {"Weekly Calendar", [](RSheet& s) -> RCalendarDocument* { return PlaceCalendar<RWeeklyCalendarDocument>(s, "Weekly Calendar"); },
     RWeekGrid::kWeekdayItem, RWeekGrid::kSundayItem},
    {"Monthly Calendar", [](RSheet& s) -> RCalendarDocument* { return PlaceCalendar<RMonthlyCalendarDocument>(s, "Monthly Calendar"); },
     RMonthGrid::kNumberItem, RMonthGrid::kSundayNumberItem},
    {"Yearly Calendar", [](RSheet& s) -> RCalendarDocument* { return PlaceCalendar<RYearlyCalendarDocument>(s, "Yearly Calendar"); },
     0, 3},
};

// Catches a box 1010 that does not show red Sundays, a bold edit that misses the
// reference item, an OK that is not one undo step, and a Cancel that changes anything.
TEST_F(GridStyleDialogTest, EachKindOpensOnItsGridAndOkIsOneUndoStep) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    // A new sheet for each kind starts with an empty history, so the counts below are 0 and 1
    // whatever the kinds before it did.
    m_Sheet = std::make_unique<RSheet>();
    RCalendarDocument* calendar = kind.place(*m_Sheet);
    RCalendarView& view = View(*calendar);
    // The colour is set straight on the grid and not through an action, so it adds no undo step.
    if (kind.sunday >= 0) SetItemColor(calendar->GetGrid(), kind.sunday, RSolidColor(kRed));
    const YFont before = ItemFont(calendar->GetGrid(), kind.reference);
    // The bold button toggles. If the font were bold already, the click below would clear it and
    // the later checks would mean the opposite.
    ASSERT_EQ(before.info.attributes & kFontBold, 0u);

    bool sundayBox = false;
    // Bold is clicked before the dialog is cancelled, so that Cancel has an edit to throw away.
    OnDialog([&](HWND window) {
      sundayBox = IsChecked(window, RGridAttributesGenericDialog::kSundayColor);
      Click(window, RGridAttributesGenericDialog::kBold);
    });
    // The handler cancels the dialog that the lambda leaves open, which gives false.
    EXPECT_FALSE(calendar->EditGridAttributes(view.GetReferenceSize()));
    EXPECT_EQ(sundayBox, kind.sunday >= 0);
    EXPECT_EQ(History().CountUndoableActions(), 0);
    EXPECT_EQ(ItemFont(calendar->GetGrid(), kind.reference), before) << "Cancel changed the grid";

    OnDialog([&](HWND window) {
      Click(window, RGridAttributesGenericDialog::kBold);
      Click(window, IDOK);
    });
    // The same edit is made again, this time with OK, and must enter the history as a single step
    // that one undo takes back.
    EXPECT_TRUE(calendar->EditGridAttributes(view.GetReferenceSize()));
    EXPECT_EQ(History().CountUndoableActions(), 1);
    EXPECT_NE(ItemFont(calendar->GetGrid(), kind.reference).info.attributes & kFontBold, 0u);
    History().UndoAction();
    EXPECT_EQ(ItemFont(calendar->GetGrid(), kind.reference).info.attributes & kFontBold, 0u);
  }
}

// Catches a preview left blank until an option changes: as each kind's dialog opens,
// its preview shows the grid, and a bold edit shows in it.
TEST_F(GridStyleDialogTest, ThePreviewShowsTheGridAsTheDialogOpens) {
  // Reads the pixels of the preview control alone, so changes elsewhere in the dialog cannot count
  // as a changed preview.
  const auto shown = [](HWND window) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(headless::ReadPixels(::GetDlgItem(window, RGridAttributesGenericDialog::kPreview), pixels, width,
                                     height));
    return pixels;
  };
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.type);
    m_Sheet = std::make_unique<RSheet>();
    RCalendarDocument* calendar = kind.place(*m_Sheet);
    std::vector<uint32_t> opened, bold;
    // The first reading is taken before any click. The messages are pumped after the bold click so
    // that the repaint is done before the second reading.
    OnDialog([&](HWND window) {
      opened = shown(window);
      Click(window, RGridAttributesGenericDialog::kBold);
      headless::PumpMessages();
      bold = shown(window);
      std::filesystem::create_directories(CALENDAR_TEST_OUTPUT);
      const std::string png = std::string(CALENDAR_TEST_OUTPUT) + "/grid-style-opened-" + kind.type + ".png";
      EXPECT_TRUE(headless::SavePng(window, png.c_str(), true));
    });
    // The result is of no interest: the dialog is cancelled once the pictures have been taken.
    calendar->EditGridAttributes(View(*calendar).GetReferenceSize());
    // Any pixel that is not pure white counts as drawn. The floor of 200 keeps a few stray pixels
    // from passing as a grid.
    EXPECT_GT(std::count_if(opened.begin(), opened.end(), [](uint32_t p) { return p != 0xFFFFFF; }), 200)
        << "the preview is blank as the dialog opens";
    EXPECT_NE(bold, opened) << "bold does not show in the preview";
  }
}

// Works on a clone of the calendar's grid that is handed to the dialog directly, without the
// document and its undo history.
class MonthlyStyleTest : public GridStyleDialogTest {
 protected:
  void SetUp() override {
    GridStyleDialogTest::SetUp();
    m_Calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
    // The clone belongs to the fixture. The dialogs take it by reference, so it must outlive them.
    m_Copy.reset(static_cast<RMonthGrid*>(m_Calendar->GetGrid().Clone()));
  }
  RMonthlyCalendarDocument* m_Calendar = nullptr;
  std::unique_ptr<RMonthGrid> m_Copy;
};

// Catches a new text colour that paints red Sundays over, and line colours that
// touch the reserved line.
TEST_F(MonthlyStyleTest, ANewTextColourKeepsRedSundays) {
  // Items 3, 5 and 10 are the Sunday texts. They are made red before the dialog is built, so that
  // it opens with the Sunday box checked.
  for (int32_t item : {3, 5, 10}) SetItemColor(*m_Copy, item, RSolidColor(kRed));
  const RSolidColor reserved = m_Copy->GetLineColor(kGridReservedLine).GetSolidColor();
  RGridAttributesMonthlyDialog dialog(*m_Copy, View(*m_Calendar).GetReferenceSize());
  OnDialog([&](HWND window) {
    EXPECT_TRUE(IsChecked(window, RGridAttributesGenericDialog::kSundayColor));
    Click(window, RGridAttributesGenericDialog::kTextColor);
    Click(window, RGridAttributesGenericDialog::kLineColor);
  });
  // The handler cancels this dialog, yet the new colours are expected in the copy. The dialog
  // edits the grid it was given as options change and does not roll it back, so discarding the
  // edits is up to whoever made the copy.
  dialog.DoModal();
  for (int32_t item : {1, 2, 4, 6, 7, 8, 9, 11}) EXPECT_EQ(ItemFont(*m_Copy, item).color, kChosen) << item;
  // The new text colour goes to the other items only; the Sundays stay red while their box is
  // checked.
  for (int32_t item : {3, 5, 10}) EXPECT_EQ(ItemFont(*m_Copy, item).color, RSolidColor(kRed)) << item;
  EXPECT_EQ(m_Copy->GetLineColor(kGridCellRows).GetSolidColor(), kChosen);
  EXPECT_EQ(m_Copy->GetLineColor(kGridReservedLine).GetSolidColor(), reserved);
}

// Catches Sundays that do not take their weekday twins' colours when the box goes off.
TEST_F(MonthlyStyleTest, TheSundayBoxGivesRedOrTheTwinsColour) {
  // Items 4, 6 and 11 are the weekday twins of the Sunday items. Blue makes a colour taken from a
  // twin differ from both red and the colour the items had before.
  for (int32_t item : {4, 6, 11}) SetItemColor(*m_Copy, item, RSolidColor(kBlue));
  RGridAttributesMonthlyDialog dialog(*m_Copy, View(*m_Calendar).GetReferenceSize());
  std::vector<RSolidColor> on, off;
  // Colours are read while the dialog is still open, because each click must reach the grid at
  // once and not wait for OK.
  OnDialog([&](HWND window) {
    SetCheck(window, RGridAttributesGenericDialog::kSundayColor, true);
    Click(window, RGridAttributesGenericDialog::kSundayColor);
    for (int32_t item : {3, 5, 10}) on.push_back(ItemFont(*m_Copy, item).color);
    SetCheck(window, RGridAttributesGenericDialog::kSundayColor, false);
    Click(window, RGridAttributesGenericDialog::kSundayColor);
    for (int32_t item : {3, 5, 10}) off.push_back(ItemFont(*m_Copy, item).color);
  });
  dialog.DoModal();
  EXPECT_EQ(on, std::vector<RSolidColor>(3, RSolidColor(kRed)));
  EXPECT_EQ(off, std::vector<RSolidColor>(3, RSolidColor(kBlue)));
}

// Catches a big date that does not come back to 0.3 of the cell height, or options
// that do not reach the grid.
TEST_F(MonthlyStyleTest, BigDateOnThenOffEndsAtThreeTenthsOfTheCell) {
  const RRealSize size = View(*m_Calendar).GetReferenceSize();
  RGridAttributesMonthlyDialog dialog(*m_Copy, size);
  // The dialog measures at a rounded reference size. The expected heights have to start from the
  // same rounding, or they could differ from the dialog's by a unit.
  const RRealSize rounded(static_cast<float>(RGridAttributesGenericDialog::RoundReference(size.width)),
                          static_cast<float>(RGridAttributesGenericDialog::RoundReference(size.height)));
  const float cell = m_Copy->GetItemRect(rounded, kGridCell, 0).Height();
  int32_t bigHeight = 0;
  bool bigFlag = false;
  OnDialog([&](HWND window) {
    SetCheck(window, RGridAttributesMonthlyDialog::kBigDate, true);
    Click(window, RGridAttributesMonthlyDialog::kBigDate);
    // The height is taken here because switching the big date off again overwrites it.
    bigHeight = ItemFont(*m_Copy, 4).info.height;
    bigFlag = m_Copy->GetBigDate();
    SetCheck(window, RGridAttributesMonthlyDialog::kBigDate, false);
    Click(window, RGridAttributesMonthlyDialog::kBigDate);
    SetCheck(window, RGridAttributesMonthlyDialog::kOtherDays, true);
    Click(window, RGridAttributesMonthlyDialog::kOtherDays);
  });
  dialog.DoModal();
  EXPECT_TRUE(bigFlag);
  // The cast drops the fraction: a cell 101 high gives 70 for the big date and 30 for the small
  // one.
  EXPECT_EQ(bigHeight, static_cast<int32_t>(cell * 0.7f));
  EXPECT_FALSE(m_Copy->GetBigDate());
  // Both the Sunday items and their twins must come back to the small height, not just the item
  // measured above.
  for (int32_t item : {3, 4, 5, 6, 10, 11}) EXPECT_EQ(ItemFont(*m_Copy, item).info.height, static_cast<int32_t>(cell * 0.3f));
  EXPECT_TRUE(m_Copy->GetShowOtherDays());
}

// Catches a 24-hour choice that does not reach the copy; the preview is kept as a
// picture to look at.
TEST_F(GridStyleDialogTest, DailyTwentyFourHoursReachesTheCopyAndThePreview) {
  auto* calendar = PlaceCalendar<RDailyCalendarDocument>(*m_Sheet, "Daily Calendar");
  std::unique_ptr<RDayGrid> copy(static_cast<RDayGrid*>(calendar->GetGrid().Clone()));
  // Starting from twelve hours makes the later choice a real change and shows that the dialog
  // opens on the copy's own setting.
  copy->Set24Hour(false);
  RGridAttributesDailyDialog dialog(*copy, View(*calendar).GetReferenceSize());
  bool twelveShown = false;
  OnDialog([&](HWND window) {
    twelveShown = IsChecked(window, RGridAttributesDailyDialog::k12Hour);
    SetCheck(window, RGridAttributesDailyDialog::k24Hour, true);
    Click(window, RGridAttributesDailyDialog::k24Hour);
    std::filesystem::create_directories(CALENDAR_TEST_OUTPUT);
    const std::string png = std::string(CALENDAR_TEST_OUTPUT) + "/daily-grid-style.png";
    EXPECT_TRUE(headless::SavePng(window, png.c_str(), true));
  });
  dialog.DoModal();
  EXPECT_TRUE(twelveShown);
  // The dialog is cancelled after the picture is taken, so this also shows that the choice reached
  // the copy without OK.
  EXPECT_TRUE(copy->Is24Hour());
}

// Catches a start-date change that does not ask when there are contents, texts that do
// not follow the kind, the wrong mode for a choice and a Cancel that changes the date.
TEST_F(GridStyleDialogTest, AStartDateChangeAsksWhatBecomesOfTheContents) {
  auto* calendar = PlaceCalendar<RWeeklyCalendarDocument>(*m_Sheet, "Weekly Calendar");
  // The two dates are a week apart and both Sundays, so each row keeps its weekday when the start
  // changes.
  const RDateTime start(RDate(3, 3, 2024), RTime());
  calendar->GetGrid().SetDateTime(start);
  RCalendarView& view = View(*calendar);
  // The caller owns the interface it is given. The pointer from the cast below only borrows it and
  // is valid as long as found is.
  std::unique_ptr<RInterface> found(view.GetInterface(kDateTimeInterfaceId));
  auto* date = dynamic_cast<RDateTimeInterface*>(found.get());
  ASSERT_NE(date, nullptr);
  const RDateTime later(RDate(3, 10, 2024), RTime());

  int asked = 0;
  // The lambda only counts. Since it leaves the dialog open, being asked also means being
  // cancelled.
  OnDialog([&](HWND) { ++asked; });
  date->SetDateTime(later, true);
  EXPECT_EQ(asked, 0) << "an empty calendar asked";
  // Takes back the change that went through without a question, so the calendar stands at its
  // first date again for the next part.
  History().UndoAction();

  // One filled cell is enough to make the calendar ask. Placing it is an undo step of its own, so
  // the count taken next is the base for the checks below.
  ASSERT_TRUE(calendar->SendAction(new RChangeCellContentsAction(calendar, 2, TextContents("riunione"))));
  const int32_t steps = History().CountUndoableActions();
  OnDialog([&](HWND) { ++asked; });
  date->SetDateTime(later, true);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(calendar->GetGrid().GetDateTime(), start) << "Cancel changed the date";
  EXPECT_EQ(History().CountUndoableActions(), steps);

  std::string second, message;
  OnDialog([&](HWND window) {
    second = Text(window, RSelectCellDataMoveDlg::kSameDates);
    message = Text(window, RSelectCellDataMoveDlg::kMessage);
    // BM_SETCHECK does not clear the other buttons of a group, so the preset choice has to be
    // switched off by hand before another is set.
    SetCheck(window, RSelectCellDataMoveDlg::kSamePlaces, false);
    SetCheck(window, RSelectCellDataMoveDlg::kDelete, true);
    Click(window, IDOK);
  });
  date->SetDateTime(later, true);
  EXPECT_EQ(second, "Same &Days");
  EXPECT_NE(message.find("stessi giorni della settimana"), std::string::npos);
  EXPECT_EQ(calendar->GetGrid().GetDateTime(), later);
  EXPECT_EQ(calendar->GetCellContents(2), nullptr) << "mode 2 keeps the contents";
  // Moving the date and deleting the contents make one step together, so a single undo covers
  // both.
  EXPECT_EQ(History().CountUndoableActions(), steps + 1);
}

// Catches choices turned into the wrong modes and kinds given the wrong texts.
TEST_F(GridStyleDialogTest, TheDataMoveChoicesGiveModesOneZeroTwo) {
  struct Case {
    const char* type;
    int choice;
    int32_t mode;
    // The text expected on the second choice, the one that changes with the kind of calendar.
    const char* second;
  };
  const Case cases[] = {
      {"Monthly Calendar", RSelectCellDataMoveDlg::kSamePlaces, kMoveKeepCells, "Stesse &Data"},
      {"Daily Calendar", RSelectCellDataMoveDlg::kSameDates, kMoveKeepDates, "Stesse &Ore"},
      {"Weekly Calendar", RSelectCellDataMoveDlg::kDelete, kMoveDeleteContents, "Same &Days"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The dialog is given only the name of the kind, and its texts depend on that. No calendar or
    // sheet is needed.
    RSelectCellDataMoveDlg dialog{RMBCString(c.type)};
    std::string second;
    bool firstChecked = false;
    OnDialog([&](HWND window) {
      second = Text(window, RSelectCellDataMoveDlg::kSameDates);
      firstChecked = IsChecked(window, RSelectCellDataMoveDlg::kSamePlaces);
      // Sets all three buttons, so the preset one is cleared whenever another is the choice under
      // test.
      for (int id : {1000, 1001, 1002}) SetCheck(window, id, id == c.choice);
      Click(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Read before the buttons were changed: keeping the places is the preset for each of these
    // kinds.
    EXPECT_TRUE(firstChecked);
    EXPECT_EQ(second, c.second);
    // The mode is asked for after the window has closed, so the dialog must have stored the choice
    // on OK.
    EXPECT_EQ(dialog.GetMoveMode(), c.mode);
  }
}

}  // namespace
