// The text view's mouse presses: selection tracking, and the click inside the
// selection that places the caret when the button comes up.
#include <cmath>

#include "RCaret.h"
#include "ConvertEngineStatus.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSelectionTracker.h"
#include "RTextView.h"
#include "TextGlobals.h"
#include "win/window.h"

namespace {

// Local units (three pixels on a 96 dpi screen) within which presses count as one place.
constexpr float kSamePlace = 45.0f;

}  // namespace

bool RTextView::PointInSelection(const RRealPoint& point) {
  RLock engine(gEngineLock);
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  scSelection* selection = document.GetSelection();
  if (!selection || !SelectionHasText(selection)) return false;
  RSelectionSaver saver(selection);
  scTextLocation mark, end;
  GetSelectionRange(selection, mark, end);
  RRealPoint text;
  document.ViewPointToTextPoint(text, point, *this, false);
  ConvertEngineStatus(SCColumnSelectAtPoint(
      GetColumn(), scPoint{static_cast<int32_t>(text.x), static_cast<int32_t>(text.y)}, 0, selection));
  scTextLocation hit, ignored;
  GetSelectionRange(selection, hit, ignored);
  return CompareLocations(mark, hit) <= 0 && CompareLocations(hit, end) < 0;
}

void RTextView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  RAutoCaret hidden;
  m_fPendingClick = false;
  // The framework reports no click count: a press right after a double click, at its
  // place, is the third.
  const bool samePlace = std::abs(point.x - m_ClickPoint.x) <= kSamePlace && std::abs(point.y - m_ClickPoint.y) <= kSamePlace;
  const int32_t clickCount = m_fAfterDoubleClick && samePlace ? 3 : 1;
  m_fAfterDoubleClick = false;
  m_ClickPoint = point;
  try {
    if (!GetTextDocument()->GetSelection()) return;
    const bool inside = PointInSelection(point);
    if (!inside || clickCount > 1) StartTracking(new RTextSelectionTracker(this, clickCount), point, modifiers);
    else m_fPendingClick = true;
  } catch (...) {
    // A click the engine cannot place beeps; the selection stays.
    MessageBeep(0);
  }
}

void RTextView::OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) {
  RAutoCaret hidden;
  m_fPendingClick = false;
  m_fAfterDoubleClick = true;
  m_ClickPoint = point;
  try {
    StartTracking(new RTextSelectionTracker(this, 2), point, modifiers);
  } catch (...) {
    // A double click the engine cannot place beeps; the selection stays.
    MessageBeep(0);
  }
}

void RTextView::OnXLButtonUp(const RRealPoint& point, YModifierKey modifiers) {
  if (m_fPendingClick) {
    m_fPendingClick = false;
    try {
      RTextSelectionTracker click(this, 1);
      click.BeginTracking(m_ClickPoint, modifiers);
      click.EndTracking(m_ClickPoint, modifiers);
    } catch (...) {
      // A click the engine cannot place beeps; the selection stays.
      MessageBeep(0);
    }
  }
  RComponentView::OnXLButtonUp(point, modifiers);
}
