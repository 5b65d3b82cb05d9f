/*
 * Supplies what differs between the yearly, monthly, weekly and daily calendars: the chunk tag,
 * the view, the grid to draw, the cell offset for a new date and the grid style dialog. Each
 * document embeds its own grid, and the base class reaches it through GetGrid. The offsets feed
 * the base class's move of cell contents. Style changes are made on a copy of the grid and reach
 * the document as an action.
 */
#include "RCalendarDocuments.h"

#include <memory>
#include <new>

#include "RCalendarView.h"
#include "RGridAttributesActions.h"
#include "RGridAttributesDialogs.h"

namespace {

// The base class writes the kind's tag as the last chunk and insists on it when reading, so these
// values are part of the stored form and must not change.
constexpr YChunkTag kDailyTag = MakeChunkTag("Cald");
constexpr YChunkTag kMonthlyTag = MakeChunkTag("Calm");
constexpr YChunkTag kWeeklyTag = MakeChunkTag("Calw");
constexpr YChunkTag kYearlyTag = MakeChunkTag("Caly");

template <class View>
RComponentView* MakeView(const RVectorRect<float>& bounds, RCalendarDocument* document, RView* parent) {
  // Gives null instead of throwing when memory for the view runs out, so the callers of CreateView
  // have to expect null.
  return new (std::nothrow) View(bounds, document, parent);
}

}  // namespace

// ---- Yearly -------------------------------------------------------------------------

RYearlyCalendarDocument::RYearlyCalendarDocument(RApplication* application, const RComponentAttributes& attributes,
                                                 const RMBCString& type, uint8_t flag)
    : RCalendarDocument(application, attributes, type, flag, kYearlyTag, false) {}

RYearlyCalendarDocument::~RYearlyCalendarDocument() = default;

RComponentView* RYearlyCalendarDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return MakeView<RYearlyCalendarView>(bounds, this, parent);
}

int32_t RYearlyCalendarDocument::HitTest(const RRealSize& size, const R2dTransform& transform, const RRealPoint& point,
                                         int32_t& index) {
  // HitTestGrid may report a cell or part index, but the yearly selection is always the whole
  // grid, so the index is dropped.
  const int32_t item = m_Grid.HitTestGrid(size, transform, point, index);
  index = 0;
  return item >= 1 && item <= 13 ? kSelectGrid : kSelectNothing;
}

void RYearlyCalendarDocument::RenderGrid(RDrawingSurface& surface, const RRealSize& size,
                                         const R2dTransform& transform, const RIntRect&) {
  m_Grid.Render(surface, size, transform);
}

// ---- Monthly ------------------------------------------------------------------------

RMonthlyCalendarDocument::RMonthlyCalendarDocument(RApplication* application, const RComponentAttributes& attributes,
                                                   const RMBCString& type, uint8_t flag)
    : RCalendarDocument(application, attributes, type, flag, kMonthlyTag, true) {
  m_Grid.SetupMonthlyDocument();
}

RMonthlyCalendarDocument::~RMonthlyCalendarDocument() = default;

RComponentView* RMonthlyCalendarDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return MakeView<RMonthlyCalendarView>(bounds, this, parent);
}

// Only month and year count, as both dates are taken back to day 1. If the old month has 2 leading
// cells and the new one 5, the offset is 3: day 8 goes from cell 9 to cell 12 and remains day 8.
int32_t RMonthlyCalendarDocument::GetCellOffset(const RDateTime& before, const RDateTime& after) const {
  const int32_t first = RDate::GetFirstDayOfWeek();
  const RDate oldFirst(before.GetDate().GetMonth(), 1, before.GetDate().GetYear());
  const RDate newFirst(after.GetDate().GetMonth(), 1, after.GetDate().GetYear());
  return LeadingDays(newFirst, first) - LeadingDays(oldFirst, first);
}

void RMonthlyCalendarDocument::RenderGrid(RDrawingSurface& surface, const RRealSize& size,
                                          const R2dTransform& transform, const RIntRect&) {
  m_Grid.Render(surface, size, transform);
}

// ---- Weekly -------------------------------------------------------------------------

RWeeklyCalendarDocument::RWeeklyCalendarDocument(RApplication* application, const RComponentAttributes& attributes,
                                                 const RMBCString& type, uint8_t flag)
    : RCalendarDocument(application, attributes, type, flag, kWeeklyTag, true) {}

RWeeklyCalendarDocument::~RWeeklyCalendarDocument() = default;

RComponentView* RWeeklyCalendarDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return MakeView<RWeeklyCalendarView>(bounds, this, parent);
}

// Keeps contents on their weekday. When the start goes from a Wednesday to a Monday the result is
// 2, so what stood in the first cell moves to the third, which is now Wednesday. The sign is the
// reverse of the monthly one because here the start date itself moves.
int32_t RWeeklyCalendarDocument::GetCellOffset(const RDateTime& before, const RDateTime& after) const {
  return before.GetDate().GetDayOfWeek() - after.GetDate().GetDayOfWeek();
}

void RWeeklyCalendarDocument::RenderGrid(RDrawingSurface& surface, const RRealSize& size,
                                         const R2dTransform& transform, const RIntRect&) {
  m_Grid.Render(surface, size, transform);
}

// ---- Daily --------------------------------------------------------------------------

RDailyCalendarDocument::RDailyCalendarDocument(RApplication* application, const RComponentAttributes& attributes,
                                               const RMBCString& type, uint8_t flag)
    : RCalendarDocument(application, attributes, type, flag, kDailyTag, true) {}

RDailyCalendarDocument::~RDailyCalendarDocument() = default;

RComponentView* RDailyCalendarDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  return MakeView<RDailyCalendarView>(bounds, this, parent);
}

// Keeps contents at their time of day. From 8:00 to 9:30 with an interval of 30 the result is -90
// / 30 = -3, so cell 5, at 10:30, becomes cell 2, still 10:30. A part of an interval is cut off
// toward zero: 45 minutes give 1. An interval of zero or less moves nothing.
int32_t RDailyCalendarDocument::GetCellOffset(const RDateTime& before, const RDateTime& after) const {
  const RTime& from = before.GetTime();
  const RTime& to = after.GetTime();
  const int32_t minutes = (from.GetHour() - to.GetHour()) * 60 + from.GetMinute() - to.GetMinute();
  return m_Grid.GetInterval() > 0 ? minutes / m_Grid.GetInterval() : 0;
}

void RDailyCalendarDocument::RenderGrid(RDrawingSurface& surface, const RRealSize& size,
                                        const R2dTransform& transform, const RIntRect&) {
  m_Grid.Render(surface, size, transform);
}

// ---- Grid style ---------------------------------------------------------------------

namespace {

// The dialog edits a copy; on OK the copy's fonts are fitted (when `fit`) and the
// kind's action is sent. The copy goes in both cases.
template <class Dialog, class Action, class Grid>
bool RunGridAttributesDialog(RCalendarDocument& document, const Grid& grid, const RRealSize& size, bool fit) {
  // The document's own grid stays untouched while the dialog runs, so Cancel has nothing to undo.
  std::unique_ptr<Grid> copy(static_cast<Grid*>(grid.Clone()));
  Dialog dialog(*copy, size);
  if (dialog.DoModal() != IDOK) return false;
  if (fit) copy->FitFonts(size);
  // The action receives a reference to a copy that is freed on return, so it must not rely on that
  // reference later. The result is that of SendAction.
  return document.SendAction(new Action(&document, *copy));
}

}  // namespace

// Passes false, so the fonts go into the action just as the dialog left them.
bool RYearlyCalendarDocument::EditGridAttributes(const RRealSize& size) {
  return RunGridAttributesDialog<RGridAttributesYearlyDialog, RChangeYearlyGridAttributesAction>(*this, m_Grid, size,
                                                                                                false);
}

// Passes true: the copy's fonts are fitted to the size before the action is made, so the fitted
// fonts are part of the change.
bool RMonthlyCalendarDocument::EditGridAttributes(const RRealSize& size) {
  return RunGridAttributesDialog<RGridAttributesMonthlyDialog, RChangeMonthlyGridAttributesAction>(*this, m_Grid,
                                                                                                  size, true);
}

bool RWeeklyCalendarDocument::EditGridAttributes(const RRealSize& size) {
  return RunGridAttributesDialog<RGridAttributesWeeklyDialog, RChangeWeeklyGridAttributesAction>(*this, m_Grid, size,
                                                                                                true);
}

bool RDailyCalendarDocument::EditGridAttributes(const RRealSize& size) {
  return RunGridAttributesDialog<RGridAttributesDailyDialog, RChangeDailyGridAttributesAction>(*this, m_Grid, size,
                                                                                              true);
}
