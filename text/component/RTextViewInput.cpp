// The text view's keyboard input: typed characters buffered and applied as typing
// runs, navigation keys as caret movements.
#include <vector>

#include "RAddCharactersAction.h"
#include "RAlert.h"
#include "RCaret.h"
#include "RTextCaretActions.h"
#include "RTextDeleteActions.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextEncoding.h"
#include "TextGlobals.h"

namespace {

// The kind tells which class m_pPendingRunAction points to, and the casts in InsertKeys and
// DeleteKey rely on it. Kind and pointer must change together; kind 0 means that no run is
// pending.
constexpr int32_t kTypingRun = 1;
constexpr int32_t kDeletingRun = 2;
constexpr int32_t kDeletingSelection = 3;
constexpr uint32_t kKeyBackspace = 8;
constexpr uint32_t kKeyLeft = 37;
constexpr uint32_t kKeyRight = 39;
constexpr uint32_t kKeyDelete = 46;
constexpr uint16_t kTab = 9;
constexpr uint16_t kReturn = 13;
constexpr YException kUnknownKeyboardError = 61454;

// Typed characters not yet applied, shared by all text views.
std::vector<scKeyRecord> gTypedKeys;

// Tab and Return fall outside this test and are handled separately in OnXCharacter.
bool IsPrintable(uint16_t code) { return code >= 0x80 || (code >= 0x20 && code != 0x7F); }

}  // namespace

// Null ends whatever run is pending, while a given action ends only its own run. Both fields are
// cleared before EndTypingRun, so a call that comes back here during it finds nothing pending.
void RTextView::EndPendingTyping(RTextUndoableAction* action) {
  if (action && action != m_pPendingRunAction) return;
  RTextUndoableAction* pending = m_pPendingRunAction;
  m_PendingRunKind = 0;
  m_pPendingRunAction = nullptr;
  if (pending) pending->EndTypingRun();
}

// Drops the reference without calling EndTypingRun on the action, unlike EndPendingTyping.
void RTextView::ForgetPendingTyping(RTextUndoableAction* action) {
  if (action != m_pPendingRunAction) return;
  m_PendingRunKind = 0;
  m_pPendingRunAction = nullptr;
}

// Applies the buffered keys to the current run or to a new action. The buffer is emptied on
// failure too, so the same keys are not tried again with the next character.
void RTextView::InsertKeys(std::vector<scKeyRecord>& keys) {
  RLock engine(gEngineLock);
  RAutoCaret hidden;
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  RTextSelection& record = document.GetSelectionRecord();
  record.BeginChange(true);
  try {
    // Typing over selected text ends the run, which makes the test below choose a new action.
    if (SelectionHasText(document.GetSelection())) EndPendingTyping(nullptr);
    auto* run = m_PendingRunKind == kTypingRun ? static_cast<RAddCharactersAction*>(m_pPendingRunAction) : nullptr;
    if (run && run->IsAtRunSelection()) {
      run->AddKeys(keys);
    } else {
      auto* action = new RAddCharactersAction(&document, keys);
      // The run is recorded only once SendAction has accepted it; a refusal leaves the pending
      // fields as they were.
      if (document.SendAction(action)) {
        m_PendingRunKind = kTypingRun;
        m_pPendingRunAction = action;
      }
    }
  } catch (...) {
    keys.clear();
    record.EndChange();
    throw;
  }
  keys.clear();
  record.EndChange();
}

void RTextView::MoveCaret(uint32_t key, uint32_t modifiers) {
  RLock engine(gEngineLock);
  RAutoCaret hidden;
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  // Buffered characters go in first, so that the caret moves from the place after them.
  if (!gTypedKeys.empty()) InsertKeys(gTypedKeys);
  document.SendAction(new RCaretMovementAction(&document, key, modifiers));
}

void RTextView::DeleteKey(bool forward, uint32_t modifiers) {
  RLock engine(gEngineLock);
  RAutoCaret hidden;
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  if (!gTypedKeys.empty()) InsertKeys(gTypedKeys);
  RTextSelection& record = document.GetSelectionRecord();
  scSelection* selection = document.GetSelection();
  record.BeginChange(true);
  try {
    const uint32_t direction = forward ? kKeyRight : kKeyLeft;
    // With Control and a bare caret, the movement is made with Shift added, which selects the text
    // to remove. The selection branch below then deletes it.
    if (!SelectionHasText(selection) && (modifiers & kModifierControl) != 0)
      RCaretMovementAction(&document, direction, modifiers | kModifierShift).Do();
    if (!SelectionHasText(selection)) {
      scTextLocation mark, point;
      GetSelectionRange(selection, mark, point);
      // A trial step shows whether there is anything to delete in this direction. At the edge of
      // the text the mark stays where it was, and the key only beeps.
      RCaretMovementAction(&document, direction, kModifierNone).Do();
      scTextLocation movedMark, movedPoint;
      GetSelectionRange(selection, movedMark, movedPoint);
      if (CompareLocations(movedMark, mark) == 0) {
        MessageBeep(0);
      } else {
        // The trial step is taken back before the deletion, which has to start from the original
        // caret.
        SetSelectionRange(selection, mark, point);
        auto* run =
            m_PendingRunKind == kDeletingRun ? static_cast<RDeleteCharactersAction*>(m_pPendingRunAction) : nullptr;
        if (run && run->IsAtRunSelection()) {
          run->DeleteCharacter(forward);
        } else {
          auto* action = new RDeleteCharactersAction(&document, forward);
          if (document.SendAction(action)) {
            m_PendingRunKind = kDeletingRun;
            m_pPendingRunAction = action;
          }
        }
      }
    } else {
      auto* action = new RDeleteTextSelectionAction(&document);
      if (document.SendAction(action)) {
        // Neither run test matches this kind, so the next key starts a new action, but
        // EndPendingTyping can still end this one.
        m_PendingRunKind = kDeletingSelection;
        m_pPendingRunAction = action;
      }
    }
  } catch (...) {
    record.EndChange();
    throw;
  }
  record.EndChange();
}

// Control with a key is a command; Control with Alt is AltGr, which types ("€", "@").
void RTextView::OnXCharacter(const RCharacter& character, YModifierKey modifiers) {
  if ((modifiers & (kModifierControl | kModifierAlt)) == kModifierControl) return;
  const uint16_t code = EngineCharacterOf(character);
  try {
    if (IsPrintable(code)) {
      gTypedKeys.push_back(MakeKeyRecord(code));
      // While more key events wait, characters are only collected. Of three typed in a quick
      // burst, the first two can return here and the third applies all three in one call.
      if (IsKeyEventPending()) return;
      InsertKeys(gTypedKeys);
      return;
    }
    // Any other code first applies what is buffered, which keeps a Tab or Return behind the
    // characters typed before it.
    if (!gTypedKeys.empty()) InsertKeys(gTypedKeys);
    if (code == kTab || code == kReturn) {
      gTypedKeys.push_back(MakeKeyRecord(code));
      InsertKeys(gTypedKeys);
    }
  } catch (YException error) {
    EndPendingTyping(nullptr);
    ReportException(error);
  } catch (...) {
    // Reported as a keyboard error; the typing that was pending ends first.
    EndPendingTyping(nullptr);
    ReportException(kUnknownKeyboardError);
  }
}

// Backspace and Delete edit here, and the Windows key codes 33 to 40, Page Up through the Down
// arrow, move the caret. If Backspace also arrives as character 8, OnXCharacter merely applies the
// buffer.
void RTextView::OnXKeyDown(uint32_t virtualKey, YModifierKey modifiers) {
  try {
    if (virtualKey == kKeyBackspace) DeleteKey(false, modifiers);
    else if (virtualKey == kKeyDelete) DeleteKey(true, modifiers);
    else if (virtualKey >= 33 && virtualKey <= 40) MoveCaret(virtualKey, modifiers);
  } catch (YException error) {
    EndPendingTyping(nullptr);
    ReportException(error);
  } catch (...) {
    // Reported as a keyboard error; the typing that was pending ends first.
    EndPendingTyping(nullptr);
    ReportException(kUnknownKeyboardError);
  }
}
