/*
 * Changes the paragraph specs of a saved range and restores them on undo. The first Do stores the
 * runs it reads in m_Before and the changed ones in m_After; a redo skips that step and writes
 * m_After again, and Undo writes m_Before. In each case the write goes through Apply.
 */
#include "RAlterParaAttributeAction.h"

#include "RRedoMark.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSpecRuns.h"
#include "TextGlobals.h"

RAlterParaAttributeAction::RAlterParaAttributeAction(RTextDocument* document, const RParagraphSettings& settings)
    : RTextUndoableAction(document, "RAlterParaAttributeAction", kUndoStringId, kRedoStringId), m_Settings(settings) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

void RAlterParaAttributeAction::Apply(scSpecList& paragraphs) {
  // Selecting the saved range first makes the runs land on the paragraphs they were read from,
  // wherever the selection has moved since.
  SetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
  RTextDamage damage;
  ApplyParagraphRuns(*m_pDocument, paragraphs, damage.Get());
  m_pDocument->ApplyDamage(damage.Get());
}

bool RAlterParaAttributeAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  RSelectionChange change(m_pDocument->GetSelectionRecord());
  if (!m_fRedoing) {
    SetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
    ConvertEngineStatus(SCSelectionGetParaSpecs(m_pDocument->GetSelection(), m_Before));
    RFontList& fonts = m_pDocument->GetFontList();
    m_After = ComputeSpecRuns(m_Before, [&](RefCountPtr<stSpec>& spec) {
      RTextDocument::ApplyParagraphSettingsToSpec(spec, fonts, m_Settings, 0);
    });
  }
  // Only the write is guarded, so an exception while reading or computing the specs still leaves
  // Do.
  try {
    Apply(m_After);
  } catch (...) {
    // Settings that cannot be applied make the action refuse: nothing was recorded.
    return false;
  }
  return RUndoableAction::Do();
}

void RAlterParaAttributeAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    Apply(m_Before);
  }
  RUndoableAction::Undo();
}

void RAlterParaAttributeAction::Redo() {
  RRedoMark mark(m_fRedoing);
  RUndoableAction::Redo();
}
