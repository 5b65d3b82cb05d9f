/*
 * Inserts a string through the engine's key input and keeps what it replaced as an engine text
 * unit. After the first Do, the range covers the inserted text while m_pSavedText holds the
 * replaced text, if there was a selection. Undo and Redo both go through Swap, which trades the
 * two and measures the range again.
 */
#include "RInsertQuoteAction.h"

#include <vector>

#include "RAddCharactersAction.h"
#include "RRedoMark.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSettings.h"
#include "TextEncoding.h"
#include "TextGlobals.h"

RInsertQuoteAction::RInsertQuoteAction(RTextDocument* document, const RMBCString& text)
    : RInsertQuoteAction(document, text, "RInsertQuoteAction", kUndoStringId, kRedoStringId) {}

RInsertQuoteAction::RInsertQuoteAction(RTextDocument* document, const RMBCString& text, const RMBCString& name,
                                       YStringID undoId, YStringID redoId)
    : RTextUndoableAction(document, name, undoId, redoId), m_Text(text) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

RInsertQuoteAction::~RInsertQuoteAction() {
  RLock engine(gEngineLock);
  // Which text is freed depends on the last step: the replaced text after Do or Redo, the inserted
  // text after Undo.
  SCTBObjDelete(m_pSavedText);
}

bool RInsertQuoteAction::Do() {
  if (m_fRedoing) {
    Swap();
    return RUndoableAction::Do();
  }
  if (m_Text.GetStringLength() == 0) return false;
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    scSelection* selection = m_pDocument->GetSelection();
    RefCountPtr<stSpec> spec = m_pDocument->GetInsertionSpec();
    std::vector<scKeyRecord> keys;
    for (uint32_t i = 0; i < m_Text.GetStringLength(); ++i) keys.push_back(MakeKeyRecord(EngineCharacterOf(m_Text[i])));
    if (CompareLocations(m_Start, m_End) != 0) {
      m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
      // The old end went with the cut text, so the range is read again before anything is inserted
      // there.
      GetSelectionRange(selection, m_Start, m_End);
    } else {
      scTextLocation place;
      const RCharacterSettings* pending = m_pDocument->GetPendingCharacterSettings(place);
      // Pending character settings count only when nothing was selected and the caret is still
      // where they were chosen.
      if (pending && CompareLocations(place, m_Start) == 0)
        RTextDocument::ApplyCharacterSettingsToSpec(spec, m_pDocument->GetFontList(), *pending);
    }
    // Only the first key is given a spec here. The length check above guarantees that there is a
    // first key.
    keys.front().spec = spec;
    m_pDocument->SetPendingCharacterSettings(nullptr);
    RTextDamage damage;
    const int32_t status =
        SCSelectionInsertKeys(selection, static_cast<int32_t>(keys.size()), keys.data(), damage.Get());
    m_pDocument->InvalidateAllViews(true);
    ConvertEngineStatus(status);
    scTextLocation ignored;
    // Only the end is taken, so m_Start stays in front of the first inserted character.
    GetSelectionRange(selection, ignored, m_End);
  }
  return RUndoableAction::Do();
}

// With "abc" replaced by "xy", Undo cuts "xy", restores "abc" and keeps "xy"; Redo does the
// reverse. The cut text waits in a local variable because m_pSavedText is still needed for the
// restore.
void RInsertQuoteAction::Swap() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  RSelectionChange change(m_pDocument->GetSelectionRecord());
  scContUnit* inserted = nullptr;
  m_pDocument->CutTextRange(m_Start, m_End, inserted);
  GetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
  m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
  scTextLocation ignored;
  GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
  m_pSavedText = inserted;
}

void RInsertQuoteAction::Undo() {
  Swap();
  RUndoableAction::Undo();
}

void RInsertQuoteAction::Redo() {
  {
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}
