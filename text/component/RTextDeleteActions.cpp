/*
 * Carries out undoable deletions on the engine's selection while holding the engine lock and the
 * text object's lock. RDeleteCharactersAction takes its first key in Do and later ones through
 * DeleteCharacter, keeping an inverted key record for each. Undo replays those records until a
 * redo has cut the range into m_pSavedText; from then on it restores that stream.
 * RDeleteTextSelectionAction cuts a whole range at once and needs no key records. Both read m_End
 * again in Undo, so a later cut covers exactly the text just restored.
 */
#include "RTextDeleteActions.h"

#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RRedoMark.h"
#include "RScript.h"
#include "RTextDamage.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

RScript* RecordingScript() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals ? globals->m_pScript : nullptr;
}

// A run is a series of directions that EndTypingRun closes with 0: Delete followed by Backspace is
// recorded as 1, -1, 0.
void WriteDirection(RScript& script, bool forward) {
  const int16_t direction = forward ? 1 : -1;
  script.WriteItem(2, &direction);
}

}  // namespace

RDeleteCharactersAction::RDeleteCharactersAction(RTextDocument* document, bool forward)
    : RTextUndoableAction(document, "RDeleteCharactersAction", kUndoStringId, kRedoStringId), m_fForward(forward) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  ReadSelection();
  // m_Start changes with each key, since DeleteCharacter reads the selection again; m_First keeps
  // the caret from before the run for Undo.
  m_First = m_Start;
}

RDeleteCharactersAction::~RDeleteCharactersAction() {
  RLock engine(gEngineLock);
  // The view may still hold this action as its pending typing, so it has to drop the pointer
  // before the object goes.
  if (RTextView* view = m_pDocument->GetTextView()) view->ForgetPendingTyping(this);
  SCTBObjDelete(m_pSavedText);
}

void RDeleteCharactersAction::ReadSelection() {
  GetSelectionRange(m_pDocument->GetSelection(), m_SelectionMark, m_SelectionPoint);
  m_Start = m_SelectionMark;
  m_End = m_SelectionPoint;
}

bool RDeleteCharactersAction::IsAtRunSelection() const {
  scTextLocation mark, point;
  GetSelectionRange(m_pDocument->GetSelection(), mark, point);
  return CompareLocations(mark, m_SelectionMark) == 0 && CompareLocations(point, m_SelectionPoint) == 0;
}

bool RDeleteCharactersAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  if (m_fRedoing) {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
  } else {
    DeleteCharacter(m_fForward);
  }
  return RUndoableAction::Do();
}

void RDeleteCharactersAction::DeleteCharacter(bool forward) {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  // WriteScript records the direction of the first key; only keys that join an action already done
  // are written here.
  if (GetState() == kActionDone)
    if (RScript* script = RecordingScript()) WriteDirection(*script, forward);
  scKeyRecord key;
  key.keyCode = forward ? scForwardDelete : scBackSpace;
  RTextDamage damage;
  const int32_t status = SCSelectionInsertKeys(m_pDocument->GetSelection(), 1, &key, damage.Get());
  // Read before the status can throw, so the stored selection follows the engine even when the key
  // fails.
  ReadSelection();
  ConvertEngineStatus(status);
  m_pDocument->ApplyDamage(damage.Get());
  // The inverted record is what Undo inserts to bring back the text this key removed.
  key.Invert();
  m_Keys.push_back(key);
  m_KeyForward.push_back(forward);
}

void RDeleteCharactersAction::Undo() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    scSelection* selection = m_pDocument->GetSelection();
    if (m_pSavedText) {
      m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
    } else {
      SetSelectionRange(selection, m_Start, m_Start);
      // Re-inserting moves the caret forward: what Backspace took (right to left)
      // goes first, reversed, then what Delete took, in its order.
      std::vector<scKeyRecord> restore;
      // With the caret between "abc" and "def", Backspace, Backspace, Delete store c, b, d; the
      // two loops build b, c, d, which restores "abcdef".
      for (size_t i = m_Keys.size(); i-- > 0;)
        if (!m_KeyForward[i]) restore.push_back(m_Keys[i]);
      for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_KeyForward[i]) restore.push_back(m_Keys[i]);
      RTextDamage damage;
      ConvertEngineStatus(
          SCSelectionInsertKeys(selection, static_cast<int32_t>(restore.size()), restore.data(), damage.Get()));
      SetSelectionRange(selection, m_Start, m_Start);
      for (size_t i = 0; i < m_Keys.size(); ++i) ConvertEngineStatus(SCSelectionMove(selection, 1));
      m_pDocument->ApplyDamage(damage.Get());
    }
    if (RTextView* view = m_pDocument->GetTextView()) view->EndPendingTyping(nullptr);
    scTextLocation ignored;
    // The point now stands at the end of the restored text in both branches, so it gives the range
    // that redo will cut.
    GetSelectionRange(selection, ignored, m_End);
    SetSelectionRange(selection, m_First, m_First);
  }
  RUndoableAction::Undo();
}

void RDeleteCharactersAction::Redo() {
  {
    // While the mark is in place, Do cuts m_Start to m_End instead of sending a key to the engine.
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}

bool RDeleteCharactersAction::WriteScript(RScript& script) const {
  RUndoableAction::WriteScript(script);
  WriteDirection(script, m_fForward);
  return true;
}

void RDeleteCharactersAction::EndTypingRun() {
  if (RScript* script = RecordingScript()) {
    const uint16_t end = 0;
    script->WriteItem(2, &end);
  }
}

RDeleteTextSelectionAction::RDeleteTextSelectionAction(RTextDocument* document)
    : RTextUndoableAction(document, "RDeleteTextSelectionAction", kUndoStringId, kRedoStringId) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
  m_Anchor = document->GetSelectionRecord().fAnchor;
}

RDeleteTextSelectionAction::~RDeleteTextSelectionAction() {
  RLock engine(gEngineLock);
  if (RTextView* view = m_pDocument->GetTextView()) view->ForgetPendingTyping(this);
  SCTBObjDelete(m_pSavedText);
}

bool RDeleteTextSelectionAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
    m_pDocument->GetSelectionRecord().fAnchor = m_Start;
  }
  return RUndoableAction::Do();
}

void RDeleteTextSelectionAction::Undo() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
    // Restoring selects the text, so the selection's point is its new end.
    scTextLocation ignored;
    GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
    m_pDocument->GetSelectionRecord().fAnchor = m_Anchor;
  }
  RUndoableAction::Undo();
}
