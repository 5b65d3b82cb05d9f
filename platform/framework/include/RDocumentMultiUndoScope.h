// A document's own multi-undo bracket for the length of a scope, as RMultiUndoScope
// (RUndoManager.h) is for a history: the bracket goes through the document's
// BeginMultiUndo, EndMultiUndo and CancelMultiUndo, so a document that overrides them
// (to tell its page, to redraw) takes every step of it.
#pragma once

#include <cstdint>

#include "RUndoManager.h"

class RDocument;

class RDocumentMultiUndoScope {
 public:
  // Begins the bracket on `document`, which must outlive the scope.
  explicit RDocumentMultiUndoScope(RDocument& document);
  // Cancels the bracket unless it was committed or cancelled. A cancel that throws
  // while the scope unwinds frees the history and leaves the document dirty.
  ~RDocumentMultiUndoScope();
  RDocumentMultiUndoScope(const RDocumentMultiUndoScope&) = delete;
  RDocumentMultiUndoScope& operator=(const RDocumentMultiUndoScope&) = delete;

  // Ends the bracket as one step with these menu texts (nothing when it is empty).
  void Commit(YStringID undoStringId, YStringID redoStringId);
  // Undoes what the bracket collected now; its exceptions pass to the caller.
  void Cancel();

 private:
  // True while this scope's bracket is open and the innermost one.
  bool IsOpenAndInnermost() const;

  RDocument& m_Document;
  int32_t m_Depth;
  bool m_fClosed = false;
};
