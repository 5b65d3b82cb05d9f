/*
 * Turns a mouse drag into a text selection in whole characters, words, sentences or paragraphs.
 * BeginTracking chooses the unit and the fixed anchor, and ContinueTracking places a fresh caret
 * under the mouse for every move. ExtendToAnchor then joins caret and anchor and widens the result
 * to units. Both handlers hold the engine lock and the text object's lock throughout.
 */
#include "RTextSelectionTracker.h"

#include "ConvertEngineStatus.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "RView.h"
#include "TextGlobals.h"

namespace {

enum : int32_t { kCharacterUnit = 0, kWordUnit = 1, kSentenceUnit = 2, kParagraphUnit = 3 };

}  // namespace

RTextSelectionTracker::RTextSelectionTracker(RTextView* view, int32_t clickCount)
    : RMouseTracker(view), m_pView(view), m_ClickCount(clickCount) {}

// The view point is converted to text coordinates and cut to whole units before the engine looks
// for the nearest place. Autoscroll is asked for while dragging, not on the first press.
void RTextSelectionTracker::CaretAtPoint(const RRealPoint& point, bool autoscroll) {
  RTextDocument& document = *m_pView->GetTextDocument();
  RRealPoint text;
  document.ViewPointToTextPoint(text, point, *m_pView, autoscroll);
  scSelection* selection = document.GetSelection();
  ConvertEngineStatus(SCColumnSelectAtPoint(
      m_pView->GetColumn(), scPoint{static_cast<int32_t>(text.x), static_cast<int32_t>(text.y)}, 0, selection));
}

void RTextSelectionTracker::BeginTracking(const RRealPoint& point, YModifierKey modifiers) {
  RMouseTracker::BeginTracking(point, modifiers);
  RLock engine(gEngineLock);
  RTextDocument& document = *m_pView->GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  RTextSelection& record = document.GetSelectionRecord();
  if (!document.GetSelection()) return;
  // Declared after the locks, so it is destroyed before them and its EndChange still runs under
  // both.
  RSelectionChange change(record);
  m_fExtending = (modifiers & kModifierShift) != 0;
  if (m_fExtending) {
    // Shift keeps the unit of the earlier selection and widens the stored anchor to it. This comes
    // before CaretAtPoint because the widening moves the selection.
    m_AnchorStart = m_AnchorEnd = record.fAnchor;
    ExtendToUnits(m_AnchorStart, m_AnchorEnd, false);
  } else if ((modifiers & kModifierControl) != 0) {
    document.SetSelectionUnit(kSentenceUnit);
  } else {
    // Two clicks select words, three or more paragraphs; Control has already taken precedence over
    // the count.
    document.SetSelectionUnit(m_ClickCount == 2 ? kWordUnit : m_ClickCount >= 3 ? kParagraphUnit : kCharacterUnit);
  }
  CaretAtPoint(point, false);
  if (!m_fExtending) {
    scTextLocation mark, point2;
    GetSelectionRange(document.GetSelection(), mark, point2);
    // Also stored in the record, where a later Shift-click finds it.
    m_AnchorStart = m_AnchorEnd = record.fAnchor = mark;
  }
  ExtendToAnchor();
}

void RTextSelectionTracker::ContinueTracking(const RRealPoint& point, YModifierKey modifiers) {
  RMouseTracker::ContinueTracking(point, modifiers);
  RLock engine(gEngineLock);
  RTextDocument& document = *m_pView->GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  if (!document.GetSelection()) return;
  RSelectionChange change(document.GetSelectionRecord());
  // Starting from a new caret instead of the widened range lets the selection shrink when the
  // mouse turns back.
  CaretAtPoint(point, true);
  ExtendToAnchor();
}

void RTextSelectionTracker::EndTracking(const RRealPoint& point, YModifierKey modifiers) {
  RMouseTracker::EndTracking(point, modifiers);
}

// The anchor may lie on either side: with anchor 10, a caret at 4 gives 4..10 and one at 15 gives
// 10..15.
void RTextSelectionTracker::ExtendToAnchor() {
  scSelection* selection = m_pView->GetTextDocument()->GetSelection();
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  if (CompareLocations(m_AnchorStart, mark) <= 0) mark = m_AnchorStart;
  if (CompareLocations(m_AnchorEnd, point) > 0) point = m_AnchorEnd;
  ExtendToUnits(mark, point, true);
  SetSelectionRange(selection, mark, point);
}

// Leaves the engine's selection wherever the last extension put it, so the caller must set it
// again. The character unit changes neither end.
void RTextSelectionTracker::ExtendToUnits(scTextLocation& start, scTextLocation& end, bool includeSpaces) {
  scSelection* selection = m_pView->GetTextDocument()->GetSelection();
  switch (m_pView->GetTextDocument()->GetSelectionUnit()) {
    case kWordUnit:
      ExtendToWordStart(selection, start);
      ExtendToWordEnd(selection, end, includeSpaces);
      break;
    case kSentenceUnit:
      ExtendToSentenceStart(selection, start);
      ExtendToSentenceEnd(selection, end, includeSpaces);
      break;
    case kParagraphUnit:
      ExtendToParagraphStart(selection, start);
      ExtendToParagraphEnd(selection, end, includeSpaces);
      break;
    default:
      break;
  }
}
