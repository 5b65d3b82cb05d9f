#include "RAlterFontAttributeAction.h"

#include "RRedoMark.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "TextGlobals.h"

RAlterFontAttributeAction::RAlterFontAttributeAction(RTextDocument* document, const RCharacterSettings& settings)
    : RTextUndoableAction(document, "RAlterFontAttributeAction", kUndoStringId, kRedoStringId), m_Settings(settings) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

void RAlterFontAttributeAction::ApplyRuns(const std::vector<Run>& runs) {
  ApplyRangeRuns(*m_pDocument, runs, m_Start, m_End);
}

bool RAlterFontAttributeAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    if (m_fRedoing) {
      ApplyRuns(m_After);
    } else {
      m_Before = GetRangeRuns(*m_pDocument, m_Start, m_End);
      for (const Run& run : m_Before) {
        RefCountPtr<stSpec> spec = run.second;
        if (spec) RTextDocument::ApplyCharacterSettingsToSpec(spec, m_pDocument->GetFontList(), m_Settings);
        m_After.push_back({run.first, spec});
      }
      ApplyRuns(m_After);
    }
  }
  return RUndoableAction::Do();
}

void RAlterFontAttributeAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    ApplyRuns(m_Before);
  }
  RUndoableAction::Undo();
}

void RAlterFontAttributeAction::Redo() {
  {
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}
