/*
 * Changes the character specs of a saved text range and can put the old ones back. The first Do
 * reads the range's spec runs, derives a changed copy of them and writes the copy; Undo writes the
 * runs that were read, and Redo sets m_fRedoing so that Do reuses the copy instead of computing it
 * again. Locks are taken in one order throughout, the engine first and then the text object.
 */
#include "RAlterFontAttributeAction.h"

#include "RRedoMark.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSpecRuns.h"
#include "RTextView.h"
#include "TextGlobals.h"

RAlterFontAttributeAction::RAlterFontAttributeAction(RTextDocument* document, const RCharacterSettings& settings)
    : RTextUndoableAction(document, "RAlterFontAttributeAction", kUndoStringId, kRedoStringId), m_Settings(settings) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

// Do and Undo share this and differ only in the lists they pass. Only the character runs fill the
// damage that is applied at the end; the paragraph call gets no damage object.
void RAlterFontAttributeAction::Apply(scSpecList& paragraphs, const scSpecList& characters) {
  RSelectionChange change(m_pDocument->GetSelectionRecord());
  ApplyParagraphRuns(*m_pDocument, paragraphs, nullptr);
  RTextDamage damage;
  ApplyCharacterRuns(*m_pDocument, characters, m_Start, m_End, damage.Get());
  m_pDocument->ApplyDamage(damage.Get());
}

bool RAlterFontAttributeAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  if (m_fRedoing) {
    Apply(m_ParagraphsAfter, m_CharactersAfter);
  } else {
    scSelection* selection = m_pDocument->GetSelection();
    RFontList& fonts = m_pDocument->GetFontList();
    SetSelectionRange(selection, m_Start, m_End);
    ConvertEngineStatus(SCSelectionGetCharSpecs(selection, m_CharactersBefore));
    m_CharactersAfter = ComputeSpecRuns(m_CharactersBefore, [&](RefCountPtr<stSpec>& spec) {
      RTextDocument::ApplyCharacterSettingsToSpec(spec, fonts, m_Settings);
    });
    // Without a new size both paragraph lists stay empty, so Do and Undo pass Apply an empty list.
    if ((m_Settings.m_ChangeMask & RCharacterSettings::kSize) && m_Settings.m_SizeState == 1) {
      ConvertEngineStatus(SCSelectionGetParaSpecs(selection, m_ParagraphsBefore));
      m_ParagraphsAfter = ComputeSpecRuns(m_ParagraphsBefore, [&](RefCountPtr<stSpec>& spec) {
        RParagraphSettings paragraph;
        RTextDocument::SpecToParagraphSettings(spec, paragraph);
        RTextDocument::ApplyParagraphSettingsToSpec(spec, fonts, paragraph, m_Settings.m_Size);
      });
    }
    Apply(m_ParagraphsAfter, m_CharactersAfter);
  }
  if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(m_End, false, true);
  return RUndoableAction::Do();
}

void RAlterFontAttributeAction::Undo() {
  {
    // The inner block drops both locks before the base class's Undo runs.
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    Apply(m_ParagraphsBefore, m_CharactersBefore);
    if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(m_End, false, true);
  }
  RUndoableAction::Undo();
}

void RAlterFontAttributeAction::Redo() {
  RRedoMark mark(m_fRedoing);
  RUndoableAction::Redo();
}
