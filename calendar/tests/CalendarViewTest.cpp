// Clicks, activation and interfaces of the calendar views.
#include "CalendarTestSupport.h"
#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RCalendarView.h"
#include "RDateTimeInterface.h"
#include "RSpellCheckInterface.h"

namespace {

using namespace calendar_test;

class CalendarViewTest : public CalendarFixture {
 protected:
  // The centre of a grid item, in the page's units.
  static RRealPoint OnPage(RCalendarView& view, int32_t item, int32_t index) {
    // The item's rectangle is in the calendar's reference size; the transform of the bounding
    // rectangle carries its centre to the page, which is where CanSingleClickActivate and
    // OnEditComponent get their points in these tests.
    const RRealRect rect =
        view.GetCalendarDocument().GetGrid().GetItemRect(view.GetReferenceSize(), item, index);
    return rect.GetCenterPoint() * view.GetBoundingRect().GetTransform();
  }
  static RCalendarView& ViewOf(RCalendarDocument& document) {
    // The cast is unchecked and the pointer is dereferenced at once, so the document must already
    // have an active calendar view; PlaceCalendar adds the view.
    return static_cast<RCalendarView&>(*document.GetActiveView());
  }
};

TEST_F(CalendarViewTest, ClicksSelectCellsAndAskingForTheEditorComesBackOnlyOnce) {
  auto* calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
  RCalendarView& view = ViewOf(*calendar);
  EXPECT_TRUE(view.CanSingleClickActivate(OnPage(view, kGridCell, 9)));
  EXPECT_FALSE(view.CanSingleClickActivate(OnPage(view, kGridHeader, 2)));
  view.OnEditComponent(kSingleClick, OnPage(view, kGridCell, 9));
  // Starts at -1, which is no cell's index, so the check for 9 shows that GetSelection filled it
  // in.
  int32_t index = -1;
  EXPECT_EQ(calendar->GetSelection(index), kSelectCell);
  EXPECT_EQ(index, 9);
  EXPECT_EQ(m_Sheet->page->GetActiveComponent(), &view);
  // The page has no cell editor: its in-place answer comes back to the calendar, which
  // then only selects.
  view.OnEditComponent(kDoubleClick, OnPage(view, kGridCell, 17));
  EXPECT_EQ(calendar->GetSelection(index), kSelectCell);
  EXPECT_EQ(index, 17);
  // A double click on the week-day header asks for the grid style (not there yet).
  view.SetClickCount(2);
  // Unlike the calls above, this one gets its point in the calendar's own units, so OnPage is not
  // used.
  view.OnXLButtonDown(view.GetCalendarDocument().GetGrid().GetItemRect(view.GetReferenceSize(), kGridHeader, 3)
                          .GetCenterPoint(),
                      0);
  EXPECT_EQ(calendar->GetSelection(index), kSelectCell);
}

TEST_F(CalendarViewTest, YearlyCalendarsSelectNoCellAndFollowTheirShape) {
  // The proportions choose the shape: 14400 by 10800 gives 4 columns, and after the change to
  // 10800 by 14400 there are 3 columns and 4 rows for the twelve months.
  auto* yearly = PlaceCalendar<RYearlyCalendarDocument>(*m_Sheet, "Yearly Calendar", RRealRect(0, 0, 14400, 10800));
  RCalendarView& view = ViewOf(*yearly);
  EXPECT_EQ(yearly->GetGrid().GetColumns(), 4);
  EXPECT_FALSE(view.CanSingleClickActivate(OnPage(view, kGridCell, 1)));
  int32_t index = -1;
  EXPECT_EQ(yearly->HitTest(view.GetReferenceSize(), R2dTransform(),
                            yearly->GetGrid().GetItemRect(view.GetReferenceSize(), kGridCell, 5).GetCenterPoint(),
                            index),
            kSelectGrid);
  // Set before the shape changes, so that the check at the end notices a new layout that loses the
  // grid's colours.
  yearly->GetGrid().SetLineColor(kGridOuterFrame, RColor(kBlue));
  view.SetBoundingRect(RRealVectorRect(RRealRect(0, 0, 10800, 14400)));
  EXPECT_EQ(yearly->GetGrid().GetColumns(), 3);
  EXPECT_EQ(yearly->GetGrid().GetRows(), 4);
  EXPECT_EQ(yearly->GetGrid().GetLineColor(kGridOuterFrame).GetSolidColor(), RSolidColor(kBlue));
}

TEST_F(CalendarViewTest, InterfacesByKind) {
  auto* calendar = PlaceCalendar<RWeeklyCalendarDocument>(*m_Sheet, "Weekly Calendar");
  RCalendarView& view = ViewOf(*calendar);
  EXPECT_EQ(view.GetInterface(kTintInterfaceId), nullptr);
  uint32_t id = 0;
  EXPECT_FALSE(view.GetInterfaceId(kCmdTint10, id));
  // No text in any cell: no spell check.
  auto* onlyCircle = new RCellContents;
  // The cell is occupied but has no text, so having contents must not be enough to offer a spell
  // check.
  onlyCircle->SetCircled(true);
  calendar->SetCellContents(2, onlyCircle);
  EXPECT_EQ(view.GetInterface(kSpellCheckInterfaceId), nullptr);
  for (uint32_t wanted : {kDateTimeInterfaceId, kCalendarInterfaceId}) {
    // The caller owns the interface it gets, hence the unique_ptr.
    std::unique_ptr<RInterface> found(view.GetInterface(wanted));
    EXPECT_NE(found, nullptr) << wanted;
  }
  std::unique_ptr<RInterface> date(view.GetInterface(kDateTimeInterfaceId));
  EXPECT_EQ(static_cast<RDateTimeInterface&>(*date).GetTitleFormatId(), 7892u);
}

}  // namespace

namespace {

TEST_F(CalendarViewTest, SpellCheckWalksTheCellsAndChangesOnlyWhereAWordWasReplaced) {
  auto* calendar = PlaceCalendar<RWeeklyCalendarDocument>(*m_Sheet, "Weekly Calendar");
  calendar->SetCellContents(2, TextContents("ciao mondo"));
  calendar->SetCellContents(5, TextContents("tre parole"));
  // Kept to compare addresses later: equal text would not show whether the cell had been given new
  // contents.
  RCellContents* untouched = calendar->GetCellContents(5);
  RCalendarView& view = ViewOf(*calendar);
  std::unique_ptr<RInterface> found(view.GetInterface(kSpellCheckInterfaceId));
  auto* spelling = dynamic_cast<RSpellCheckInterface*>(found.get());
  ASSERT_NE(spelling, nullptr);
  spelling->StartCheck();
  std::string words;
  RMBCString word;
  // The words come cell by cell: ciao, mondo, tre, parole. "mondo" joins the list before it is
  // replaced, so the expected string holds the old word, and "mondi" must not be visited
  // afterwards.
  while (spelling->FindNext(word)) {
    if (word.IsEmpty()) continue;  // the text component's paragraph ends
    words += word.GetStdString() + " ";
    if (word == "mondo") EXPECT_TRUE(spelling->Replace("mondo", "mondi"));
  }
  spelling->EndCheck();
  EXPECT_EQ(words, "ciao mondo tre parole ");
  // Cell 2 is fetched anew, as a replacement may have put other contents in its place.
  EXPECT_NE(TextOf(calendar->GetCellContents(2)).find("mondi"), std::string::npos);
  EXPECT_EQ(calendar->GetCellContents(5), untouched);
  // One undo must bring the old word back, so the replacement has to count as a single action.
  m_Sheet->document.GetUndoManager().UndoAction();
  EXPECT_NE(TextOf(calendar->GetCellContents(2)).find("mondo"), std::string::npos);
}

}  // namespace
