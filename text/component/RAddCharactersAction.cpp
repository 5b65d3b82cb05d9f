/*
 * Types a run of keys as one undoable action. Do() replaces the range m_Start to m_End with the
 * first keys, while AddKeys() inserts at the current selection and moves m_End along. Undo and
 * redo both go through SwapText(), which exchanges the text in that range with m_pSavedText. Keys
 * reach a recording script through WriteScript() and AddKeys(), and EndTypingRun() closes them.
 * Changes to the text are made under the engine lock and the text object's lock.
 */
#include "RAddCharactersAction.h"

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RRedoMark.h"
#include "RScript.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextSettings.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

RScript* RecordingScript() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals ? globals->m_pScript : nullptr;
}

void WriteKeys(RScript& script, const std::vector<scKeyRecord>& keys) {
  for (const scKeyRecord& key : keys) script.WriteItem(2, &key.keyCode);
}

}  // namespace

scKeyRecord MakeKeyRecord(uint16_t character) {
  scKeyRecord record;
  record.keyCode = SCKeyToChar(character);
  return record;
}

RAddCharactersAction::RAddCharactersAction(RTextDocument* document, const std::vector<scKeyRecord>& keys)
    : RTextUndoableAction(document, "RAddCharactersAction", kUndoStringId, kRedoStringId), m_Keys(keys) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_SelectionMark, m_SelectionPoint);
  m_Start = m_SelectionMark;
  m_End = m_SelectionPoint;
}

RAddCharactersAction::~RAddCharactersAction() {
  RLock engine(gEngineLock);
  // The view must not keep a pointer to a destroyed action.
  if (RTextView* view = m_pDocument->GetTextView()) view->ForgetPendingTyping(this);
  SCTBObjDelete(m_pSavedText);
}

// True while the selection is still where the run last left it; moving either end makes it false.
bool RAddCharactersAction::IsAtRunSelection() const {
  scSelection* selection = m_pDocument->GetSelection();
  if (!selection) return false;
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return CompareLocations(mark, m_SelectionMark) == 0 && CompareLocations(point, m_SelectionPoint) == 0;
}

bool RAddCharactersAction::Do() {
  if (m_fRedoing) {
    SwapText();
    return RUndoableAction::Do();
  }
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  RefCountPtr<stSpec> spec = m_pDocument->GetInsertionSpec();
  if (CompareLocations(m_Start, m_End) != 0) {
    m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
    GetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
  } else {
    scTextLocation place;
    // Pending settings count only when nothing is selected, and only at the place they were chosen
    // for.
    const RCharacterSettings* pending = m_pDocument->GetPendingCharacterSettings(place);
    if (pending && CompareLocations(place, m_Start) == 0)
      RTextDocument::ApplyCharacterSettingsToSpec(spec, m_pDocument->GetFontList(), *pending);
  }
  if (!m_Keys.empty()) m_Keys.front().spec = spec;
  m_pDocument->SetPendingCharacterSettings(nullptr);
  AddKeys(m_Keys);
  return RUndoableAction::Do();
}

void RAddCharactersAction::AddKeys(std::vector<scKeyRecord>& keys) {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  scSelection* selection = m_pDocument->GetSelection();
  RTextDamage damage;
  // Only keys added while the action is done are written here; m_Keys goes out through
  // WriteScript().
  if (GetState() == kActionDone)
    if (RScript* script = RecordingScript()) WriteKeys(*script, keys);
  const int32_t status = SCSelectionInsertKeys(selection, static_cast<int32_t>(keys.size()), keys.data(), damage.Get());
  // Read before ConvertEngineStatus() can throw, so m_End matches the selection even after a
  // failed insertion.
  GetSelectionRange(selection, m_SelectionMark, m_SelectionPoint);
  m_End = m_SelectionPoint;
  ConvertEngineStatus(status);
  m_pDocument->ApplyDamage(damage.Get());
  if (RTextView* view = m_pDocument->GetTextView()) view->BringLocationIntoView(m_End, false, true);
}

// Swapping twice brings the same text back. With "ab" typed over "xyz" at 5, the range is 5 to 7;
// the cut collapses it to 5, the restore ends it at 8, and "ab" becomes the saved text.
void RAddCharactersAction::SwapText() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  RTextSelection& record = m_pDocument->GetSelectionRecord();
  record.BeginChange(true);
  scContUnit* typed = nullptr;
  m_pDocument->CutTextRange(m_Start, m_End, typed);
  GetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
  m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
  scTextLocation ignored;
  GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
  m_pSavedText = typed;
  if (RTextView* view = m_pDocument->GetTextView()) view->EndPendingTyping(nullptr);
  record.EndChange();
}

void RAddCharactersAction::Undo() {
  SwapText();
  RUndoableAction::Undo();
}

void RAddCharactersAction::Redo() {
  {
    // While marked, Do() swaps the saved text back instead of inserting m_Keys again.
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}

bool RAddCharactersAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  WriteKeys(script, m_Keys);
  return true;
}

void RAddCharactersAction::EndTypingRun() {
  if (RScript* script = RecordingScript()) {
    // WriteKeys() writes no count, so a zero item ends the run.
    const uint16_t end = 0;
    script->WriteItem(2, &end);
  }
}
