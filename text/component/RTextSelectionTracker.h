// The press, drag and release that select text by character, word, sentence or
// paragraph; Shift extends from the anchor in the unit of the previous press.
#pragma once

#include <cstdint>

#include "RSelectionTracker.h"
#include "TextEngine.h"

class RTextView;

class RTextSelectionTracker : public RMouseTracker {
 public:
  RTextSelectionTracker(RTextView* view, int32_t clickCount);

  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void ContinueTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void EndTracking(const RRealPoint& point, YModifierKey modifiers) override;

 private:
  void CaretAtPoint(const RRealPoint& point, bool autoscroll);
  void ExtendToAnchor();
  void ExtendToUnits(scTextLocation& start, scTextLocation& end, bool includeSpaces);

  RTextView* m_pView;
  int32_t m_ClickCount;
  bool m_fExtending = false;
  scTextLocation m_AnchorStart;
  scTextLocation m_AnchorEnd;
};
