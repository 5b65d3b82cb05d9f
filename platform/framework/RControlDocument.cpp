/*
 * Owns the views that CreateControlView attaches to dialog controls and deletes them along with
 * itself, whereas a view from CreateView belongs to the caller. Saving is always refused.
 */
#include "RControlDocument.h"

#include "RControlView.h"

IMPLEMENT_DYNAMIC(RControlDocument, RStandaloneDocument)

RControlDocument::RControlDocument() { m_bAutoDelete = FALSE; }

RControlDocument::~RControlDocument() {
  // Views leave the document's list before they are deleted, and the contents go last, so no owned
  // view outlives what it shows.
  for (RControlView* view : m_OwnedViews) {
    RemoveRView(view);
    delete view;
  }
  DeleteContents();
}

RControlView* RControlDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto* view = new RControlView(dialog, controlId, this);
  if (view->IsControlAttached()) return view;
  delete view;
  return nullptr;
}

RControlView* RControlDocument::CreateControlView(CWnd* dialog, UINT controlId) {
  RControlView* view = CreateView(dialog, controlId);
  if (view != nullptr) m_OwnedViews.push_back(view);
  return view;
}

void RControlDocument::UndoLast() {
  GetUndoManager().UndoAction();
  GetUndoManager().FreeUndoneActions();
  InvalidateAllViews(true);
}

BOOL RControlDocument::OnSaveDocument(LPCSTR) { return FALSE; }
