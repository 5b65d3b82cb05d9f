/*
 * Applies an edited grid style to a document's calendar and takes it back. The action holds one
 * set of values, and Swap exchanges it with the grid's current set, so the same routine serves
 * both Do and Undo. The derived actions add the options of their kind through SwapKindAttributes,
 * which runs before the views are refreshed so that they redraw with the whole change in place.
 */
#include "RGridAttributesActions.h"

#include <utility>

#include "RCalendarDocument.h"
#include "RComponentView.h"
#include "RDayGrid.h"
#include "RMonthGrid.h"
#include "StringIds.h"

namespace {

constexpr YStringID kUndoGridStyle = kStrUndoChangeContents, kRedoGridStyle = kStrRedoChangeContents;

}  // namespace

RChangeGridAttributesAction::RChangeGridAttributesAction(RCalendarDocument* document, const RCalendarGrid& edited)
    : RUndoableAction("RChangeGridAttributesAction", kUndoGridStyle, kRedoGridStyle),
      m_pDocument(document),
      m_LineColor(edited.GetLineColor(kGridOuterFrame)) {
  int32_t count = 0;
  edited.GetTextItems(count);
  m_Fonts.resize(static_cast<size_t>(count));
  for (int32_t item = 0; item < count; ++item) {
    // A negative result means the item has no font; a default YFont is stored in its place so that
    // indexes in m_Fonts still match item numbers.
    if (edited.GetItemFont(item, m_Fonts[size_t(item)]) < 0) m_Fonts[size_t(item)] = YFont();
  }
}

RChangeGridAttributesAction::~RChangeGridAttributesAction() = default;

void RChangeGridAttributesAction::Swap() {
  RCalendarGrid& grid = m_pDocument->GetGrid();
  for (size_t item = 0; item < m_Fonts.size(); ++item) {
    YFont previous;
    if (grid.GetItemFont(int32_t(item), previous) < 0) previous = YFont();
    const YFont& next = m_Fonts[item];
    // A height of 0 marks an item without a font, so null is passed and the item goes back to
    // having none.
    grid.SetItemFont(int32_t(item), next.info.height != 0 ? &next : nullptr);
    m_Fonts[item] = previous;
  }
  const RColor previousLine = grid.GetLineColor(kGridOuterFrame);
  // One colour serves the grid's lines: it is read from the outer frame and written to each line
  // except the reserved one.
  for (int32_t line = 0; line < kGridLineCount; ++line) {
    if (line != kGridReservedLine) grid.SetLineColor(line, m_LineColor);
  }
  m_LineColor = previousLine;
  SwapKindAttributes();
  m_pDocument->RefreshViews();
}

bool RChangeGridAttributesAction::Do() {
  // If the base class refuses, nothing is swapped; a swap here without a matching Undo would leave
  // the two sets reversed.
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

void RChangeGridAttributesAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}

bool RChangeGridAttributesAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  return false;
}

RChangeDailyGridAttributesAction::RChangeDailyGridAttributesAction(RCalendarDocument* document, const RDayGrid& edited)
    : RChangeGridAttributesAction(document, edited), m_f24Hour(edited.Is24Hour()) {}

void RChangeDailyGridAttributesAction::SwapKindAttributes() {
  // The cast has no check, so this action must be created only for a document whose grid is an
  // RDayGrid.
  auto& grid = static_cast<RDayGrid&>(GetDocument()->GetGrid());
  const bool previous = grid.Is24Hour();
  grid.Set24Hour(m_f24Hour);
  m_f24Hour = previous;
}

RChangeMonthlyGridAttributesAction::RChangeMonthlyGridAttributesAction(RCalendarDocument* document,
                                                                       const RMonthGrid& edited)
    : RChangeGridAttributesAction(document, edited) {
  edited.GetOptions(m_Options);
}

void RChangeMonthlyGridAttributesAction::SwapKindAttributes() {
  auto& grid = static_cast<RMonthGrid&>(GetDocument()->GetGrid());
  uint8_t previous[3];
  // The grid's options are saved before SetOptions overwrites them, then become the values for the
  // next swap.
  grid.GetOptions(previous);
  grid.SetOptions(m_Options);
  std::copy(std::begin(previous), std::end(previous), m_Options);
}
