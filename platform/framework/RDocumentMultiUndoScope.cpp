/*
 * Brackets a run of document changes as one multi-undo: the constructor opens the bracket, Commit
 * or Cancel closes it, and a destructor reached before either one cancels it, so an early return
 * or an exception takes the changes back.
 */
#include "RDocumentMultiUndoScope.h"

#include "RDocument.h"

RDocumentMultiUndoScope::RDocumentMultiUndoScope(RDocument& document) : m_Document(document) {
  m_Document.BeginMultiUndo();
  // Read after the bracket is opened, so a different count later means an inner bracket is open or
  // this one is already gone.
  m_Depth = m_Document.GetUndoManager().CountOpenMultiUndos();
}

RDocumentMultiUndoScope::~RDocumentMultiUndoScope() {
  if (!IsOpenAndInnermost()) return;
  try {
    m_Document.CancelMultiUndo();
  } catch (...) {
    // An undo of the bracket failed while the scope unwinds: the document is as it left it.
    m_Document.GetUndoManager().FreeAllActions();
    m_Document.GetUndoManager().ForceDocDirty();
  }
}

void RDocumentMultiUndoScope::Commit(YStringID undoStringId, YStringID redoStringId) {
  const bool open = IsOpenAndInnermost();
  // Set before the call, so the destructor does not cancel a bracket whose EndMultiUndo threw.
  m_fClosed = true;
  if (open) m_Document.EndMultiUndo(undoStringId, redoStringId);
}

void RDocumentMultiUndoScope::Cancel() {
  const bool open = IsOpenAndInnermost();
  m_fClosed = true;
  if (open) m_Document.CancelMultiUndo();
}

bool RDocumentMultiUndoScope::IsOpenAndInnermost() const {
  return !m_fClosed && m_Document.GetUndoManager().CountOpenMultiUndos() == m_Depth;
}
