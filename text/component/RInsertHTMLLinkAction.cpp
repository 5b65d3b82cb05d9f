/*
 * Applies or removes a link over the range selected when the action was made. The first Do records
 * the runs before the change, works out the runs after it and applies those. Undo applies the
 * first list again and Redo the second, so both depend on m_Start and m_End still marking the same
 * text.
 */
#include "RInsertHTMLLinkAction.h"

#include "RRedoMark.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "TextGlobals.h"

RInsertHTMLLinkAction::RInsertHTMLLinkAction(RTextDocument* document, const RURL& url, const RSolidColor* colour)
    : RTextUndoableAction(document, "RInsertHTMLLinkAction", kUndoStringId, kRedoStringId),
      m_URL(url),
      m_Colour(colour ? *colour : RSolidColor()) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

bool RInsertHTMLLinkAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    // A redo uses the kept list, so the address is not added to the URL list a second time.
    if (m_fRedoing) {
      ApplyRangeRuns(*m_pDocument, m_After, m_Start, m_End);
    } else {
      m_Before = GetRangeRuns(*m_pDocument, m_Start, m_End);
      // The empty address takes links away and is not kept in the list.
      RURL* link = m_URL.GetURL().IsEmpty() ? nullptr : m_pDocument->GetURLList().AddURL(m_URL.GetURL());
      m_After.clear();
      for (const RTextRangeRun& run : m_Before) {
        RefCountPtr<stSpec> spec = run.second;
        // A run without a spec is copied unchanged, so m_After has one entry for each run of
        // m_Before.
        if (spec) RTextDocument::ApplyLinkToSpec(spec, m_pDocument->GetFontList(), link, m_Colour);
        m_After.push_back({run.first, spec});
      }
      ApplyRangeRuns(*m_pDocument, m_After, m_Start, m_End);
    }
  }
  return RUndoableAction::Do();
}

void RInsertHTMLLinkAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    ApplyRangeRuns(*m_pDocument, m_Before, m_Start, m_End);
  }
  RUndoableAction::Undo();
}

void RInsertHTMLLinkAction::Redo() {
  RRedoMark mark(m_fRedoing);
  RUndoableAction::Redo();
}
