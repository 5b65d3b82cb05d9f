/*
 * Runs copy, cut and paste on the range that was selected when the action was built, not on
 * whatever is selected when it runs. Cut and paste keep removed text in an engine stream that
 * moves between action and document: CutTextRange fills it, RestoreTextRange pastes and consumes
 * it. After text is put back, the end location is read again so that the next cut covers exactly
 * that text. The engine lock is taken before the data object lock throughout.
 */
#include "RTextEditActions.h"

#include "RAlert.h"
#include "RClipboardDataTarget.h"
#include "RRedoMark.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"

RCopyTextAction::RCopyTextAction(RTextDocument* document, RDataTransferTarget* target)
    : RAction("RCopyTextAction"), m_pDocument(document), m_pTarget(target) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Mark, m_Point);
}

bool RCopyTextAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  try {
    SetSelectionRange(m_pDocument->GetSelection(), m_Mark, m_Point);
    // Format 0 writes all three formats in this order. An exception ends the sequence, so formats
    // after the failing one are not written.
    if (m_Format == 0 || m_Format == TextComponentFormat()) m_pDocument->CopyAsComponentData(*m_pTarget);
    if (m_Format == 0 || m_Format == RichTextFormat()) m_pDocument->CopyAsRTF(*m_pTarget);
    if (m_Format == 0 || m_Format == kPlainTextFormat) m_pDocument->CopyAsText(*m_pTarget);
  } catch (...) {
    // A format that cannot be made is left out: the target takes the ones that were.
  }
  return true;
}

RCutTextAction::RCutTextAction(RTextDocument* document)
    : RTextUndoableAction(document, "RCutTextAction", kUndoStringId, kRedoStringId) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

RCutTextAction::~RCutTextAction() {
  RLock engine(gEngineLock);
  SCTBObjDelete(m_pSavedText);
}

bool RCutTextAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    // Only the first run fills the clipboard; running the action again later leaves the
    // clipboard's present content alone.
    if (GetState() == kActionNew) {
      RClipboardDataTarget clipboard;
      RCopyTextAction(m_pDocument, &clipboard).Do();
    }
    m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
  }
  return RUndoableAction::Do();
}

// Pastes at the start location, since the cut left nothing between start and end, then takes the
// end from the collapsed selection for the next Do.
void RCutTextAction::Undo() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
    scTextLocation ignored;
    GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
  }
  RUndoableAction::Undo();
}

RPasteTextAction::RPasteTextAction(RTextDocument* document, RDataTransferSource* source, YDataFormat format,
                                   bool select)
    : RTextUndoableAction(document, "RPasteTextAction", kUndoStringId, kRedoStringId),
      m_pSource(source),
      m_Format(format),
      m_fSelect(select) {
  RLock engine(gEngineLock);
  RDataObjectLock data(document->GetTextObject());
  GetSelectionRange(document->GetSelection(), m_Start, m_End);
}

RPasteTextAction::~RPasteTextAction() {
  RLock engine(gEngineLock);
  SCTBObjDelete(m_pSavedText);
}

// The one call that matches m_Format decides the result; an unknown format pastes nothing and
// gives false.
bool RPasteTextAction::PasteData() {
  // Each format falls back to the next: the component's own, RTF, plain text.
  if (m_Format == TextComponentFormat()) return m_pDocument->PasteComponentData(*m_pSource);
  if (m_Format == RichTextFormat()) return m_pDocument->PasteRTF(*m_pSource);
  if (m_Format == kPlainTextFormat) return m_pDocument->PasteText(*m_pSource);
  return false;
}

// The first run cuts the selected text into m_pSavedText, pastes from the source and records the
// pasted range. A redo does not read the source again but swaps the saved text back in.
bool RPasteTextAction::Do() {
  RLock engine(gEngineLock);
  RDataObjectLock data(m_pDocument->GetTextObject());
  if (m_fRedoing) {
    Swap();
    if (m_fSelect) {
      RSelectionChange change(m_pDocument->GetSelectionRecord());
      SetSelectionRange(m_pDocument->GetSelection(), m_Start, m_End);
    }
    return RUndoableAction::Do();
  }
  try {
    RSelectionChange change(m_pDocument->GetSelectionRecord());
    scSelection* selection = m_pDocument->GetSelection();
    m_pDocument->CutTextRange(m_Start, m_End, m_pSavedText);
    scTextLocation before, ignored;
    // The start is read back after the cut and serves as the reference point for telling whether
    // anything was pasted.
    GetSelectionRange(selection, before, ignored);
    m_Start = before;
    const bool pasted = m_pSource && PasteData();
    scTextLocation mark, point;
    GetSelectionRange(selection, mark, point);
    // A selection still at the start counts as nothing pasted, even if the paste reported success.
    // The cut text is then put back and no undo step results.
    if (!pasted || (CompareLocations(mark, before) == 0 && CompareLocations(point, before) == 0)) {
      m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
      return false;
    }
    m_End = point;
    if (m_fSelect) SetSelectionRange(selection, m_Start, m_End);
    else SetSelectionRange(selection, m_End, m_End);
  } catch (...) {
    // The selection's text cannot be reached: reported, and the action refuses.
    ReportException(kDataUnavailable);
    return false;
  }
  return RUndoableAction::Do();
}

// Exchanges the document's text with the saved text, serving both undo and redo. If "xy" was
// pasted over "abc", the first swap puts "abc" back and saves "xy"; the next reverses that. The
// cut goes to a local first because m_pSavedText still holds the other text until RestoreTextRange
// has consumed it.
void RPasteTextAction::Swap() {
  RSelectionChange change(m_pDocument->GetSelectionRecord());
  scContUnit* cut = nullptr;
  m_pDocument->CutTextRange(m_Start, m_End, cut);
  m_pDocument->RestoreTextRange(m_Start, m_Start, m_pSavedText, true);
  scTextLocation ignored;
  GetSelectionRange(m_pDocument->GetSelection(), ignored, m_End);
  m_pSavedText = cut;
}

// The inner block releases both locks before the base class is called.
void RPasteTextAction::Undo() {
  {
    RLock engine(gEngineLock);
    RDataObjectLock data(m_pDocument->GetTextObject());
    Swap();
  }
  RUndoableAction::Undo();
}

void RPasteTextAction::Redo() {
  {
    // Marks the span of the base Redo so that Do, when run from it, takes the swap branch instead
    // of pasting anew.
    RRedoMark mark(m_fRedoing);
    RUndoableAction::Redo();
  }
}
