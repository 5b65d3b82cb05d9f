// What the find and the spell-check scans of a text view share: the selection they
// start from (they scan within it when the document is active with text selected,
// else the whole text), the end of a scan, which leaves the current match selected or
// the starting selection back, and replacing the current match as one undo step.
#pragma once

#include <cstdint>
#include <vector>

#include "ConvertEngineStatus.h"
#include "RMBCString.h"
#include "RReplaceTextAction.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextEncoding.h"
#include "TextEngine.h"
#include "TextGlobals.h"

class RTextScan {
 public:
  // Takes the engine lock to read the selection.
  explicit RTextScan(RTextView& view);

  bool IsWithinSelection() const { return m_fWithinSelection != 0; }
  bool IsFinished() const { return m_fFinished != 0; }
  void Finish() { m_fFinished = 1; }
  // The text stream of the view's document (the caller holds the engine lock).
  scContUnit* GetStream() const;

  // Ends the scan (the caller holds the engine lock): an inactive document gets all of
  // its text selected; else the current match of `iterator` (null for none) is
  // selected, or, once the scan finished, the starting selection comes back.
  template <typename Iterator>
  void End(Iterator* iterator) {
    ASSERT_ENGINE_LOCK_HELD();
    scSelection match;
    if (!m_fActive) EndWith(nullptr);
    else if (!m_fFinished && iterator) EndWith(iterator->GetSelection(match) ? &match : nullptr);
    else EndWith(nullptr);
  }

  // The current match of `iterator` replaced as one undo step; false without one or on
  // any error.
  template <typename Iterator>
  bool Replace(Iterator* iterator, const RMBCString& replacement) {
    if (!iterator || m_fFinished) return false;
    try {
      const std::u16string engine = EngineTextOf(replacement);
      const std::vector<uint16_t> characters(engine.begin(), engine.end());
      RTextDocument& document = *m_View.GetTextDocument();
      RLock lock(gEngineLock);
      return document.SendAction(new RReplaceTextAction(&document, *iterator, characters.data(),
                                                        static_cast<int32_t>(characters.size())));
    } catch (...) {
      // A replacement the engine refuses replaces nothing; the search goes on.
      return false;
    }
  }

 private:
  // Selects `match` (when not null), all the text (inactive document) or the starting
  // selection (finished scan), then lays out and redraws the view.
  void EndWith(scSelection* match);

  RTextView& m_View;
  uint8_t m_fActive = 0;
  uint8_t m_fWithinSelection = 0;
  uint8_t m_fFinished = 0;
  scTextLocation m_SavedMark;
  scTextLocation m_SavedPoint;
};
