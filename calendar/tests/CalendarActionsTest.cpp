// The calendar's actions through the undo history: each is done, undone and redone.
#include <future>
#include <thread>

#include "CalendarTestSupport.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RCalendarActions.h"
#include "RCalendarCellClipboard.h"
#include "RCalendarInterfaces.h"
#include "RCalendarView.h"
#include "RChunkStorage.h"
#include "RFindReplaceInterface.h"
#include "RGridAttributesActions.h"
#include "win/clipboard.h"

namespace {

using namespace calendar_test;

// Holds the clipboard open on another thread until released.
class OtherThreadHolds {
 public:
  // Returns only after the other thread has called OpenClipboard, so the code that follows does
  // not run ahead of it.
  OtherThreadHolds() {
    std::promise<void> opened;
    auto ready = opened.get_future();
    m_Thread = std::thread([this, &opened] {
      OpenClipboard(nullptr);
      opened.set_value();
      m_Release.get_future().wait();
      CloseClipboard();
    });
    ready.wait();
  }
  // The release has to come before the join, because the thread waits for it and the join would
  // otherwise never return.
  ~OtherThreadHolds() {
    m_Release.set_value();
    m_Thread.join();
  }

 private:
  // The thread waits on this promise between opening and closing the clipboard, so both calls are
  // made by the same thread.
  std::promise<void> m_Release;
  std::thread m_Thread;
};

// Globals, because the presenter is a plain function and gets no pointer to the test. SetUp sets
// the count back to 0 before each test.
int gAlerts = 0;
std::string gLastAlert;
// Stands in for the message box and answers IDOK, so a test never waits for a click.
int CountAlert(const char* text, const char*, UINT) {
  ++gAlerts;
  gLastAlert = text;
  return IDOK;
}

// Gives each test a monthly calendar on a sheet, set to March 2024, with alerts counted instead of
// shown.
class CalendarActionsTest : public CalendarFixture {
 protected:
  void SetUp() override {
    CalendarFixture::SetUp();
    gAlerts = 0;
    RAlert::SetPresenter(CountAlert);
    m_Calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
    // A fixed month keeps the cell numbers in the tests independent of the day they run on.
    m_Calendar->GetGrid().SetDateTime(RDateTime(RDate(3, 1, 2024), RTime()));
  }
  void TearDown() override {
    // The counter is taken out again so that alerts after this test do not reach it.
    RAlert::SetPresenter(nullptr);
    CalendarFixture::TearDown();
  }
  RUndoManager& History() { return m_Sheet->document.GetUndoManager(); }
  // The cast holds because SetUp places a monthly calendar.
  RMonthGrid& Grid() { return static_cast<RMonthGrid&>(m_Calendar->GetGrid()); }
  bool Circled(int32_t cell) { return Grid().TestCellFlag(cell, kCellCircled); }

  RMonthlyCalendarDocument* m_Calendar = nullptr;
};

// Contents and circle belong to one step: a single undo takes both away and a single redo brings
// both back.
TEST_F(CalendarActionsTest, ChangeUndoRedo) {
  ASSERT_TRUE(m_Calendar->SendAction(new RChangeCellContentsAction(m_Calendar, 5, TextContents("pranzo", true))));
  EXPECT_NE(TextOf(m_Calendar->GetCellContents(5)).find("pranzo"), std::string::npos);
  EXPECT_TRUE(Circled(5));
  History().UndoAction();
  EXPECT_EQ(m_Calendar->GetCellContents(5), nullptr);
  EXPECT_FALSE(Circled(5));
  History().RedoAction();
  EXPECT_NE(m_Calendar->GetCellContents(5), nullptr);
  EXPECT_TRUE(Circled(5));
}

// Contents carry the index of the cell they came from. The paste has to replace that index with
// the target's, in the calendar and in what is saved; otherwise the text would turn up in cell 3
// instead of cell 20.
TEST_F(CalendarActionsTest, PasteFromAnotherKindTakesTheTargetCellAndKeepsItThroughASave) {
  auto* weekly = PlaceCalendar<RWeeklyCalendarDocument>(*m_Sheet, "Weekly Calendar");
  weekly->SetCellContents(3, TextContents("viaggio"));
  ASSERT_TRUE(CopyCellToClipboard(*weekly->GetCellContents(3)));
  YDataFormat format = 0;
  ASSERT_TRUE(ClipboardHasCell(format));
  RCellContents* pasted = PasteCellFromClipboard();
  ASSERT_NE(pasted, nullptr);
  // On the clipboard the contents still have the weekly calendar's index; only the action changes
  // it.
  EXPECT_EQ(pasted->GetCellIndex(), 3);
  ASSERT_TRUE(m_Calendar->SendAction(new RPasteCalendarCellAction(m_Calendar, 20, pasted)));
  ASSERT_NE(m_Calendar->GetCellContents(20), nullptr);
  EXPECT_EQ(m_Calendar->GetCellContents(20)->GetCellIndex(), 20);
  EXPECT_EQ(m_Calendar->GetCellContents(3), nullptr);

  // The calendar is written, and a second document reads the bytes of the root chunk. Finding the
  // text in cell 20 there shows that the new index was stored.
  RChunkStorage written;
  m_Calendar->Write(written, kWriteDocument);
  written.SelectRootChunk();
  const RBuffer image = written.GetCurrentChunkBuffer();
  RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
  RMonthlyCalendarDocument read(nullptr, RComponentAttributes(), "Monthly Calendar", 1);
  read.Read(storage, kReadDocument);
  EXPECT_NE(TextOf(read.GetCellContents(20)).find("viaggio"), std::string::npos);

  // The paste is still the last step after the save, so one undo removes it.
  History().UndoAction();
  EXPECT_EQ(m_Calendar->GetCellContents(20), nullptr);
  History().RedoAction();
  EXPECT_NE(m_Calendar->GetCellContents(20), nullptr);
}

TEST_F(CalendarActionsTest, ClearingACircledCellTakesTheCircleToo) {
  // Set directly and not through an action, so the undo below applies to the clearing.
  m_Calendar->SetCellContents(10, TextContents("festa", true));
  ASSERT_TRUE(m_Calendar->SendAction(new RClearCalendarCellAction(m_Calendar, 10)));
  EXPECT_EQ(m_Calendar->GetCellContents(10), nullptr);
  EXPECT_FALSE(Circled(10));
  History().UndoAction();
  ASSERT_NE(m_Calendar->GetCellContents(10), nullptr);
  EXPECT_TRUE(Circled(10));
}

// The first half cuts with the clipboard free, the second with it held by another thread.
TEST_F(CalendarActionsTest, CutKeepsTheCellOnTheClipboardAndNothingWhenTheClipboardFails) {
  m_Calendar->SetCellContents(12, TextContents("cena"));
  ASSERT_TRUE(m_Calendar->SendAction(new RCutCalendarCellAction(m_Calendar, 12)));
  EXPECT_EQ(m_Calendar->GetCellContents(12), nullptr);
  History().UndoAction();
  EXPECT_NE(m_Calendar->GetCellContents(12), nullptr);
  // Undo puts the contents back in the calendar but leaves the clipboard's copy. The pasted object
  // belongs to the caller, here the unique_ptr.
  std::unique_ptr<RCellContents> onClipboard(PasteCellFromClipboard());
  ASSERT_NE(onClipboard, nullptr);
  EXPECT_NE(TextOf(onClipboard.get()).find("cena"), std::string::npos);

  // Taken before the failing cut, to show afterwards that the history gained no step.
  const int32_t steps = History().CountUndoableActions();
  // Holds the clipboard until the end of the test.
  OtherThreadHolds busy;
  // A cut that cannot copy must not delete either, or the contents would be lost.
  EXPECT_FALSE(m_Calendar->SendAction(new RCutCalendarCellAction(m_Calendar, 12)));
  EXPECT_NE(m_Calendar->GetCellContents(12), nullptr);
  EXPECT_EQ(History().CountUndoableActions(), steps);
}

TEST_F(CalendarActionsTest, CellColour) {
  ASSERT_TRUE(m_Calendar->SendAction(new RChangeCellBackgroundColorAction(m_Calendar, 4, RColor(kCyan))));
  EXPECT_EQ(Grid().GetItemFill(kGridCell, 4).GetSolidColor(), RSolidColor(kCyan));
  History().UndoAction();
  // Undo has to restore the absence of a fill, not just some other colour.
  EXPECT_TRUE(Grid().GetItemFill(kGridCell, 4).IsTransparent());
  History().RedoAction();
  EXPECT_FALSE(Grid().GetItemFill(kGridCell, 4).IsTransparent());
  // Cells run from 0 to 41, so 42 is the first one refused.
  EXPECT_FALSE(m_Calendar->SendAction(new RChangeCellBackgroundColorAction(m_Calendar, 42, RColor(kCyan))));
}

TEST_F(CalendarActionsTest, DateModes) {
  // March 2024 starts on a Friday (cell 4), April on a Monday (cell 0).
  const int32_t fifthOfMarch = Grid().GetCellOfDay(5);
  // The 1st is in cell 4, so the 5th is four cells on, in cell 8.
  ASSERT_EQ(fifthOfMarch, 8);
  m_Calendar->SetCellContents(fifthOfMarch, TextContents("compleanno", true));
  Grid().SetItemFill(kGridCell, fifthOfMarch, RColor(kGreen));
  const RDateTime april(RDate(4, 1, 2024), RTime());

  // Keep the dates: the contents, the circle and the fill go to the 5th of April.
  ASSERT_TRUE(m_Calendar->SendAction(new RSetDateTimeAction(m_Calendar, april, kMoveKeepDates)));
  // With the 1st in cell 0, the 5th is in cell 4, so contents, circle and fill all move back by
  // four cells.
  const int32_t fifthOfApril = Grid().GetCellOfDay(5);
  EXPECT_EQ(fifthOfApril, 4);
  EXPECT_NE(m_Calendar->GetCellContents(fifthOfApril), nullptr);
  EXPECT_TRUE(Circled(fifthOfApril));
  EXPECT_FALSE(Circled(fifthOfMarch));
  EXPECT_FALSE(Grid().GetItemFill(kGridCell, fifthOfApril).IsTransparent());
  // Nothing left the grid in this move, so there is nothing to report.
  EXPECT_EQ(gAlerts, 0);
  History().UndoAction();
  EXPECT_EQ(Grid().GetDateTime().GetDate().GetMonth(), 3);
  EXPECT_NE(m_Calendar->GetCellContents(fifthOfMarch), nullptr);
  EXPECT_TRUE(Circled(fifthOfMarch));

  // Keep the cells.
  ASSERT_TRUE(m_Calendar->SendAction(new RSetDateTimeAction(m_Calendar, april, kMoveKeepCells)));
  // The contents stay in cell 8, which shows the 9th in April.
  EXPECT_NE(m_Calendar->GetCellContents(fifthOfMarch), nullptr);
  EXPECT_TRUE(Circled(fifthOfMarch));
  // Back to March with the contents in cell 8, so that the next mode starts from the same state.
  History().UndoAction();

  // Delete: contents and circles go, and come back with undo.
  ASSERT_TRUE(m_Calendar->SendAction(new RSetDateTimeAction(m_Calendar, april, kMoveDeleteContents)));
  // The whole array is counted, so contents moved to some other cell would show up too.
  EXPECT_EQ(m_Calendar->GetCellContentArray()->Count(), 0);
  EXPECT_FALSE(Circled(fifthOfMarch));
  EXPECT_EQ(Grid().GetDateTime().GetDate().GetMonth(), 4);
  History().UndoAction();
  EXPECT_EQ(m_Calendar->GetCellContentArray()->Count(), 1);
  EXPECT_TRUE(Circled(fifthOfMarch));
  History().RedoAction();
  EXPECT_EQ(m_Calendar->GetCellContentArray()->Count(), 0);
}

TEST_F(CalendarActionsTest, ContentsThatFallOutsideWrapAroundWithOneAlert) {
  // From April 2024 (Monday start) to May 2024 (Wednesday): two cells on.
  Grid().SetDateTime(RDateTime(RDate(4, 1, 2024), RTime()));
  // With a shift of two, cell 40 would become 42 and cell 41 would become 43, both past the last
  // cell, 41. Less the 42 cells of the grid, they land in cells 0 and 1.
  m_Calendar->SetCellContents(41, TextContents("ultima"));
  m_Calendar->SetCellContents(40, TextContents("penultima"));
  ASSERT_TRUE(m_Calendar->SendAction(
      new RSetDateTimeAction(m_Calendar, RDateTime(RDate(5, 1, 2024), RTime()), kMoveKeepDates)));
  // Two contents wrap around, but the user is told once for the whole move.
  EXPECT_EQ(gAlerts, 1);
  EXPECT_NE(gLastAlert.find("Impossibile inserire"), std::string::npos);
  EXPECT_NE(TextOf(m_Calendar->GetCellContents(1)).find("ultima"), std::string::npos);
  EXPECT_NE(TextOf(m_Calendar->GetCellContents(0)).find("penultima"), std::string::npos);
  History().UndoAction();
  EXPECT_NE(TextOf(m_Calendar->GetCellContents(41)).find("ultima"), std::string::npos);
}

// A component whose view offers the replace interface over a text of its own, as a
// title headline would.
class RTitleDocument : public RComponentDocument {
 public:
  // A document without a parent or attributes of its own; its text is a plain string that the test
  // can read directly.
  RTitleDocument() : RComponentDocument(nullptr, RComponentAttributes(), "Title", 0) {}
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  std::string m_Text;
};

// Searches and replaces in the document's string. StartSearch goes back to the beginning, FindNext
// notes a match, and Replace changes that match and moves the starting point past it. It holds a
// reference, so the document must outlive it.
class RTitleReplace : public RFindReplaceInterface {
 public:
  explicit RTitleReplace(RTitleDocument& document) : m_Document(document) {}
  void StartSearch() override { m_From = 0; }
  void EndSearch() override {}
  // The starting point stays where it is, so without a Replace in between the same match is found
  // again.
  bool FindNext(uint32_t, const RMBCString& pattern) override {
    m_Found = m_Document.m_Text.find(pattern.GetStdString(), m_From);
    return m_Found != std::string::npos;
  }
  void GetCurrent(RMBCString& context, int& offset) override {
    context = m_Document.m_Text.c_str();
    offset = 0;
  }
  bool Replace(const RMBCString& found, const RMBCString& replacement) override {
    // Without a match there is no position to replace at.
    if (m_Found == std::string::npos) return false;
    m_Document.m_Text.replace(m_Found, found.GetStdString().size(), replacement.GetStdString());
    // Going on after the new text keeps it from being searched again: "Aprile 2024" put in at 0
    // makes the next search start at 11.
    m_From = m_Found + replacement.GetStdString().size();
    return true;
  }

 private:
  RTitleDocument& m_Document;
  size_t m_From = 0;
  size_t m_Found = std::string::npos;
};

class RTitleView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  // Each call makes a new object that the caller has to delete, as the tests do with unique_ptr.
  // Other interfaces are left to the base class.
  RInterface* GetInterface(uint32_t id) const override {
    if (id == kReplaceInterfaceId) return new RTitleReplace(static_cast<RTitleDocument&>(*GetComponentDocument()));
    return RComponentView::GetInterface(id);
  }
};

// Defined here because it needs the complete RTitleView.
RComponentView* RTitleDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return new RTitleView(bounds, this, parent);
}

// A new month set through the calendar's date interface also changes the month named in another
// component's text, and a single undo takes that change back.
TEST_F(CalendarActionsTest, TheTitlesDateFollowsTheCalendar) {
  auto* title = new RTitleDocument;
  title->AddRView(title->CreateView(RRealVectorRect(RRealRect(360, 360, 11160, 3420)), m_Sheet->page.get()));
  m_Sheet->document.AddComponent(title);
  // The month occurs twice, so the test fails if the replacing stops after the first match.
  title->m_Text = "Marzo 2024 e ancora Marzo 2024";
  RCalendarView& view = static_cast<RCalendarView&>(*m_Calendar->GetActiveView());
  std::unique_ptr<RInterface> found(view.GetInterface(kDateTimeInterfaceId));
  auto* date = dynamic_cast<RDateTimeInterface*>(found.get());
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->GetTitleFormatId(), 7891u);
  date->SetDateTime(RDateTime(RDate(4, 1, 2024), RTime()), true);
  EXPECT_EQ(title->m_Text, "Aprile 2024 e ancora Aprile 2024");
  History().UndoAction();
  EXPECT_EQ(title->m_Text, "Marzo 2024 e ancora Marzo 2024");
  // The same month again replaces nothing.
  std::unique_ptr<RInterface> again(view.GetInterface(kDateTimeInterfaceId));
  // The day differs, but the title names only month and year, so old and new text are the same.
  static_cast<RDateTimeInterface&>(*again).SetDateTime(RDateTime(RDate(3, 9, 2024), RTime()), true);
  EXPECT_EQ(title->m_Text, "Marzo 2024 e ancora Marzo 2024");
}

// Catches a date outside the years a calendar can store taken through the date
// interface (year 5,881,510 overflowed the day count as the grid was drawn).
TEST_F(CalendarActionsTest, TheDateInterfaceRefusesAYearOutsideOneTo9999) {
  RCalendarView& view = static_cast<RCalendarView&>(*m_Calendar->GetActiveView());
  // The day count is compared, not the year, so a change to any part of the date would show.
  const int32_t before = m_Calendar->GetGrid().GetDateTime().GetDate().GetDaysSinceBase();
  // 10000 and 0 lie just outside the accepted range; the other two lie further out on either side.
  for (const int32_t year : {5881510, 10000, 0, -4}) {
    SCOPED_TRACE(year);
    std::unique_ptr<RInterface> found(view.GetInterface(kDateTimeInterfaceId));
    static_cast<RDateTimeInterface&>(*found).SetDateTime(RDateTime(RDate(1, 1, year), RTime()), false);
    EXPECT_EQ(m_Calendar->GetGrid().GetDateTime().GetDate().GetDaysSinceBase(), before);
  }
  // The last month of the range is accepted, even though its 42 cells run on into the days after
  // it.
  std::unique_ptr<RInterface> found(view.GetInterface(kDateTimeInterfaceId));
  static_cast<RDateTimeInterface&>(*found).SetDateTime(RDateTime(RDate(12, 1, 9999), RTime()), false);
  EXPECT_EQ(m_Calendar->GetGrid().GetDateTime().GetDate().GetYear(), 9999);
}

TEST_F(CalendarActionsTest, CalendarInterfaceRefusesCellsOutsideTheGrid) {
  RCalendarView& view = static_cast<RCalendarView&>(*m_Calendar->GetActiveView());
  std::unique_ptr<RInterface> found(view.GetInterface(kCalendarInterfaceId));
  auto* calendar = dynamic_cast<RCalendarInterface*>(found.get());
  ASSERT_NE(calendar, nullptr);
  // The cells just past either end are refused, and the last valid one, 41, is accepted.
  EXPECT_FALSE(calendar->SetCellContents(42, TextContents("no")));
  EXPECT_FALSE(calendar->SetCellContents(-1, TextContents("no")));
  EXPECT_TRUE(calendar->SetCellContents(41, TextContents("si")));
  EXPECT_NE(calendar->GetCellContents(41), nullptr);
  // The caller owns the grid it gets, hence the unique_ptr.
  std::unique_ptr<RGrid> copy(calendar->CreateGrid());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCellCount(), 42);
  EXPECT_FALSE(calendar->EditGridAttributes());
  // An interface the view does not offer comes back as null, so callers have to check.
  EXPECT_EQ(view.GetInterface(kTintInterfaceId), nullptr);
  std::unique_ptr<RInterface> spelling(view.GetInterface(kSpellCheckInterfaceId));
  EXPECT_NE(dynamic_cast<RSpellCheckInterface*>(spelling.get()), nullptr);
}

}  // namespace

namespace {

using namespace calendar_test;

TEST_F(CalendarActionsTest, GridStyleSwapsFontsLineColourAndOptions) {
  // The changes are made on a copy, so the calendar's own grid stays as it was until the action is
  // sent.
  std::unique_ptr<RMonthGrid> edited(static_cast<RMonthGrid*>(Grid().Clone()));
  YFont bold;
  // GetItemFont returns a negative number for an item without a font, so this also checks that
  // there is one to change.
  ASSERT_GE(edited->GetItemFont(RMonthGrid::kNumberItem, bold), 0);
  bold.info.attributes |= kFontBold;
  edited->SetItemFont(RMonthGrid::kNumberItem, &bold);
  YFont title = bold;
  edited->SetItemFont(RMonthGrid::kTitleItem, &title);
  for (int32_t line = 0; line < kGridLineCount; ++line) edited->SetLineColor(line, RColor(kBlue));
  edited->SetBigDate(true);
  YFont before;
  // The title starts without a font. The action therefore has to add one, and undo has to remove
  // it, not merely restore an older one.
  ASSERT_EQ(Grid().GetItemFont(RMonthGrid::kTitleItem, before), -1);

  ASSERT_TRUE(m_Calendar->SendAction(new RChangeMonthlyGridAttributesAction(m_Calendar, *edited)));
  YFont now;
  ASSERT_GE(Grid().GetItemFont(RMonthGrid::kNumberItem, now), 0);
  EXPECT_NE(now.info.attributes & kFontBold, 0u);
  EXPECT_GE(Grid().GetItemFont(RMonthGrid::kTitleItem, now), 0);
  EXPECT_EQ(Grid().GetLineColor(kGridCellRows).GetSolidColor(), RSolidColor(kBlue));
  // The edited copy has blue on every line, the reserved one included; the action must not carry
  // that one over.
  EXPECT_NE(Grid().GetLineColor(kGridReservedLine).GetSolidColor(), RSolidColor(kBlue));
  EXPECT_TRUE(Grid().GetBigDate());

  History().UndoAction();
  // The number item had a font before, so undo must leave it one, only without the bold attribute.
  ASSERT_GE(Grid().GetItemFont(RMonthGrid::kNumberItem, now), 0);
  EXPECT_EQ(now.info.attributes & kFontBold, 0u);
  // The title had no font and has none again.
  EXPECT_EQ(Grid().GetItemFont(RMonthGrid::kTitleItem, now), -1);
  EXPECT_EQ(Grid().GetLineColor(kGridCellRows).GetSolidColor(), RSolidColor(kBlack));
  EXPECT_FALSE(Grid().GetBigDate());
}

}  // namespace
