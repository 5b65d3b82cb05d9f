/*
 * Moves the caret or selects all by driving the engine on the document's own selection. The caret
 * action first works out which end moves, collapses the selection there, lets the engine move it
 * and reads back the result. It then scrolls and sets the final range between BeginChange and
 * EndChange of the selection record. Both actions take the engine lock before the text object's
 * lock, and the anchor kept in the record links one Shift move to the next.
 */
#include "RTextCaretActions.h"

#include "RScript.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "RView.h"
#include "TextGlobals.h"
#include "win/window.h"

namespace {

enum : uint32_t {
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

}  // namespace

RCaretMovementAction::RCaretMovementAction(RTextDocument* document, uint32_t key, uint32_t modifiers)
    : RAction("RCaretMovementAction"), m_Key(key), m_Modifiers(modifiers), m_pDocument(document) {}

bool RCaretMovementAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  scSelection* selection = m_pDocument->GetSelection();
  if (!selection) return true;
  RTextSelection& record = m_pDocument->GetSelectionRecord();
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  const bool hasText = CompareLocations(mark, point) != 0;
  const bool shift = (m_Modifiers & kModifierShift) != 0;
  const bool control = (m_Modifiers & kModifierControl) != 0;
  RTextView* view = m_pDocument->GetTextView();
  scTextLocation newMark = mark, newPoint = point;
  bool pointIsAnchor = false;
  // The trial moves change the live selection, so the saver covers them; the range that counts is
  // set after this block.
  try {
    RSelectionSaver saver(selection);
    // A Shift move from a bare caret starts a new selection, so the caret becomes the anchor. With
    // text already selected, the anchor of the earlier move stays.
    if (shift && !hasText) record.fAnchor = mark;
    scTextLocation moving = mark;
    // The end opposite the anchor moves. With anchor 5 and selection 5 to 8 the moving end is 8;
    // with anchor 5 and selection 3 to 5 it is 3.
    if (shift) moving = CompareLocations(record.fAnchor, mark) == 0 ? point : mark;
    SetSelectionRange(selection, moving, moving);
    // Left or Right without Shift on selected text just drops the selection at its near end,
    // without a further step.
    const bool collapseOnly = hasText && !shift;
    const int32_t height = view ? static_cast<int32_t>(view->GetReferenceSize().height) : 0;
    switch (m_Key) {
      case kKeyLeft:
        if (collapseOnly) SetSelectionRange(selection, mark, mark);
        else if (control) MoveCaretWordLeft(selection, moving);
        else MoveCaretLeft(selection);
        break;
      case kKeyRight:
        if (collapseOnly) SetSelectionRange(selection, point, point);
        else if (control) MoveCaretWordRight(selection, moving);
        else MoveCaretRight(selection);
        break;
      case kKeyUp:
        if (collapseOnly) SetSelectionRange(selection, mark, mark);
        // Collapsing may have changed the start, so it is read back; both outputs are the same
        // place. With 3 to 8 selected, Down without Shift starts from 8, not from the mark at 3.
        GetSelectionRange(selection, moving, moving);
        if (control) MoveCaretParagraphUp(selection, moving);
        else MoveCaretLineUp(selection, moving, shift);
        break;
      case kKeyDown:
        if (collapseOnly) SetSelectionRange(selection, point, point);
        GetSelectionRange(selection, moving, moving);
        if (control) MoveCaretParagraphDown(selection, moving);
        else MoveCaretLineDown(selection, moving, shift);
        break;
      case kKeyHome:
        if (control) MoveCaretTextStart(selection);
        else MoveCaretLineStart(selection);
        break;
      case kKeyEnd:
        if (control) MoveCaretTextEnd(selection);
        else MoveCaretLineEnd(selection);
        break;
      case kKeyPageUp:
        if (view) MoveCaretPageUp(selection, view->GetColumn(), moving, height);
        break;
      case kKeyPageDown:
        if (view) MoveCaretPageDown(selection, view->GetColumn(), moving, height);
        break;
      default:
        break;
    }
    scTextLocation caret, ignored;
    GetSelectionRange(selection, caret, ignored);
    if (shift) {
      // The range is stored in text order, so the ends swap when the caret passes the anchor. With
      // anchor 5, a caret at 9 gives 5 to 9 and a caret at 2 gives 2 to 5 with the anchor as the
      // point.
      pointIsAnchor = CompareLocations(record.fAnchor, caret) > 0;
      newMark = pointIsAnchor ? caret : record.fAnchor;
      newPoint = pointIsAnchor ? record.fAnchor : caret;
    } else {
      newMark = newPoint = caret;
    }
  } catch (...) {
    // A caret move that fails beeps and keeps the caret where it was.
    MessageBeep(0);
    newMark = mark;
    newPoint = point;
    pointIsAnchor = false;
  }
  // A page key also scrolls by one view height, so that the view travels with the caret.
  if (view && (m_Key == kKeyPageUp || m_Key == kKeyPageDown)) {
    const RRealPoint offset = view->GetScrollOffset();
    const float step = view->GetReferenceSize().height;
    view->ScrollTo(RRealPoint(offset.x, offset.y + (m_Key == kKeyPageUp ? -step : step)), false);
    view->Invalidate();
  }
  // The end that moved is brought into view, not the anchor, which may lie far outside the view in
  // a long selection.
  if (view) view->BringLocationIntoView(pointIsAnchor ? newMark : newPoint, false, true);
  record.BeginChange(false);
  SetSelectionRange(selection, newMark, newPoint);
  record.EndChange();
  return true;
}

bool RCaretMovementAction::WriteScript(RScript& script) const {
  // The key comes first and the modifiers second, four bytes each; a reader of the script depends
  // on this order.
  script.WriteItem(4, &m_Key);
  script.WriteItem(4, &m_Modifiers);
  return true;
}

RSelectAllTextAction::RSelectAllTextAction(RTextDocument* document)
    : RAction("RSelectAllTextAction"), m_pDocument(document) {}

bool RSelectAllTextAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  scSelection* selection = m_pDocument->GetSelection();
  // Without a selection there is nothing to select, which counts as success.
  if (!selection) return true;
  RTextSelection& record = m_pDocument->GetSelectionRecord();
  record.BeginChange(false);
  SelectAllText(selection);
  record.EndChange();
  return true;
}
