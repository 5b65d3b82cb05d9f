#include "RCalendarActions.h"

#include <vector>

#include "InterfaceIds.h"
#include "RArray.h"
#include "RCalendarCellClipboard.h"
#include "RCalendarDocument.h"
#include "RComponentView.h"
#include "RFindReplaceInterface.h"
#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr YStringID kUndoChangeContents = kStrUndoChangeContents, kRedoChangeContents = kStrRedoChangeContents;
constexpr YStringID kUndoClear = kStrUndoClear, kRedoClear = kStrRedoClear;
constexpr YStringID kUndoCut = kStrUndoCutCellContents, kRedoCut = kStrRedoCutCellContents;
constexpr YStringID kUndoPaste = kStrUndoPasteCellContents, kRedoPaste = kStrRedoPasteCellContents;
constexpr YStringID kUndoColor = kStrChangeColorUndo, kRedoColor = kStrChangeColorRedo;
constexpr YStringID kUndoDate = kStrUndoDate, kRedoDate = kStrRedoDate;
// Replacements of one date text in one component, at most (a guard against a text
// that never stops matching).
constexpr int kMaximumReplacements = 100000;

void InvalidateFirstViewCache(RCalendarDocument* document) {
  if (document->GetNumViews() == 0) return;
  if (auto* view = dynamic_cast<RComponentView*>(*document->GetViewCollectionStart())) view->InvalidateRenderCache();
}

}  // namespace

// ---- Swapping a cell's contents -----------------------------------------------------

RCellSwapAction::RCellSwapAction(const RMBCString& name, YStringID undoId, YStringID redoId,
                                 RCalendarDocument* document, int32_t cell, RCellContents* contents)
    : RUndoableAction(name, undoId, redoId), m_pDocument(document), m_pContents(contents), m_Cell(cell) {}

RCellSwapAction::~RCellSwapAction() = default;

void RCellSwapAction::Swap() { m_pContents.reset(m_pDocument->SetCellContents(m_Cell, m_pContents.release())); }

bool RCellSwapAction::Do() {
  if (!RUndoableAction::Do()) return false;
  Swap();
  return true;
}

void RCellSwapAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}

RChangeCellContentsAction::RChangeCellContentsAction(RCalendarDocument* document, int32_t cell,
                                                     RCellContents* contents)
    : RCellSwapAction("RChangeCellContentsAction", kUndoChangeContents, kRedoChangeContents, document, cell,
                      contents) {}

bool RChangeCellContentsAction::Do() {
  if (!RCellSwapAction::Do()) return false;
  InvalidateFirstViewCache(GetDocument());
  return true;
}

bool RChangeCellContentsAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  return false;
}

RPasteCalendarCellAction::RPasteCalendarCellAction(RCalendarDocument* document, int32_t cell,
                                                   RCellContents* contents)
    : RCellSwapAction(RMBCString(), kUndoPaste, kRedoPaste, document, cell, contents) {}

RClearCalendarCellAction::RClearCalendarCellAction(RCalendarDocument* document, int32_t cell)
    : RCellSwapAction(RMBCString(), kUndoClear, kRedoClear, document, cell, nullptr) {}

// ---- Cut and copy -------------------------------------------------------------------

RCutCalendarCellAction::RCutCalendarCellAction(RCalendarDocument* document, int32_t cell)
    : RUndoableAction(RMBCString(), kUndoCut, kRedoCut), m_pDocument(document), m_Cell(cell), m_Clear(document, cell) {}

bool RCutCalendarCellAction::Do() {
  const RCellContents* contents = m_pDocument->GetCellContents(m_Cell);
  if (contents == nullptr || !CopyCellToClipboard(*contents)) return false;
  if (!RUndoableAction::Do()) return false;
  return m_Clear.Do();
}

void RCutCalendarCellAction::Undo() {
  RUndoableAction::Undo();
  m_Clear.Undo();
}

RCopyCalendarCellAction::RCopyCalendarCellAction(RCalendarDocument* document, int32_t cell, RCellContents* copy)
    : RAction(RMBCString()), m_pDocument(document), m_pContents(copy), m_Cell(cell) {}

bool RCopyCalendarCellAction::Do() { return m_pContents != nullptr && CopyCellToClipboard(*m_pContents); }

// ---- Cell colour --------------------------------------------------------------------

RChangeCellBackgroundColorAction::RChangeCellBackgroundColorAction(RCalendarDocument* document, int32_t cell,
                                                                   const RColor& color)
    : RUndoableAction("RChangeCellBackgroundColorAction", kUndoColor, kRedoColor),
      m_pDocument(document),
      m_Color(color),
      m_Cell(cell) {}

void RChangeCellBackgroundColorAction::Swap() {
  RCalendarGrid& grid = m_pDocument->GetGrid();
  const RColor previous = grid.GetItemFill(kGridCell, m_Cell);
  grid.SetItemFill(kGridCell, m_Cell, m_Color);
  m_Color = previous;
  m_pDocument->InvalidateAllViews(true);
  m_pDocument->XUpdateAllViews(RDocument::kUpdateContents, nullptr);
}

bool RChangeCellBackgroundColorAction::Do() {
  if (!m_pDocument->IsCellIndex(m_Cell) || !RUndoableAction::Do()) return false;
  Swap();
  return true;
}

void RChangeCellBackgroundColorAction::Undo() {
  RUndoableAction::Undo();
  Swap();
}

bool RChangeCellBackgroundColorAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  return false;
}

// ---- Start date ---------------------------------------------------------------------

RSetDateTimeAction::RSetDateTimeAction(RCalendarDocument* document, const RDateTime& dateTime, int32_t mode)
    : RUndoableAction("RSetDateTimeAction", kUndoDate, kRedoDate), m_pDocument(document), m_DateTime(dateTime),
      m_Mode(mode) {}

bool RSetDateTimeAction::Do() {
  if (!RUndoableAction::Do()) return false;
  Apply();
  return true;
}

void RSetDateTimeAction::Undo() {
  Apply();
  RUndoableAction::Undo();
}

bool RSetDateTimeAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  return true;
}

void RSetDateTimeAction::Apply() {
  int32_t mode = m_Mode;
  if (m_Mode == kMoveDeleteContents) {
    RCalendarGrid& grid = m_pDocument->GetGrid();
    m_pDocument->SwapCellContents(m_Contents);
    for (const RCellContents* left : m_Contents) grid.SetCellFlag(left->GetCellIndex(), kCellCircled, false);
    if (const RCellContentArray* back = m_pDocument->GetCellContentArray())
      for (const RCellContents* returned : *back) grid.SetCellFlag(returned->GetCellIndex(), kCellCircled, returned->IsCircled());
    mode = kMoveKeepCells;
  }
  RDateTime before;
  m_pDocument->GetDateTime(before);
  m_pDocument->SetDateTime(m_DateTime, mode);
  const RDateTime after = m_DateTime;
  m_DateTime = before;
  ReplaceDateTexts(before, after);
  InvalidateFirstViewCache(m_pDocument);
  m_pDocument->XUpdateAllViews(RDocument::kUpdateContents, nullptr);
  m_pDocument->InvalidateAllViews(true);
}

void RSetDateTimeAction::ReplaceDateTexts(const RDateTime& before, const RDateTime& after) {
  RView* view = m_pDocument->GetActiveView();
  RView* parent = view != nullptr ? view->GetParentView() : nullptr;
  if (parent == nullptr) return;
  RArray<RInterface*> interfaces;
  parent->CreateInterfaceCollection(kReplaceInterfaceId, interfaces, true, false);
  if (interfaces.Count() > 0) {
    const RMBCString format = RResourceManager::GetResourceManager().GetResourceString(m_pDocument->GetDateFormatId());
    const RMBCString oldText = before.FormatString(format), newText = after.FormatString(format);
    if (!format.IsEmpty() && !oldText.IsEmpty() && oldText != newText) {
      for (RInterface* found : interfaces) {
        auto* replace = dynamic_cast<RFindReplaceInterface*>(found);
        if (replace == nullptr) continue;
        replace->StartSearch();
        for (int count = 0; count < kMaximumReplacements && replace->FindNext(0, oldText); ++count)
          replace->Replace(oldText, newText);
        replace->EndSearch();
      }
    }
  }
  for (RInterface* found : interfaces) delete found;
}
