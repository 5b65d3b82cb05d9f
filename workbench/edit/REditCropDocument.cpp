/*
 * Creates the crop view and passes actions, action groups and undo to the scrolling document. In
 * these overrides the base class works first and TellPage follows, so the page reads the state
 * that the change has left.
 */
#include "REditCropDocument.h"

#include "RComponentDocument.h"
#include "REditCropView.h"

REditCropDocument::REditCropDocument(RCropPageOwner* page) : m_pPage(page) {}

RControlView* REditCropDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto* view = new REditCropView(dialog, controlId, this);
  // A view whose control did not attach is deleted here, so the caller gets null and has nothing
  // to free.
  if (view->IsControlAttached()) return view;
  delete view;
  return nullptr;
}

bool REditCropDocument::SendAction(RAction* action) {
  // The result is kept so that the page is told even when the action was refused.
  const bool done = RScrollControlDocument::SendAction(action);
  TellPage();
  return done;
}

void REditCropDocument::EndMultiUndo(YStringID undoStringId, YStringID redoStringId) {
  RScrollControlDocument::EndMultiUndo(undoStringId, redoStringId);
  TellPage();
}

void REditCropDocument::CancelMultiUndo() {
  RScrollControlDocument::CancelMultiUndo();
  TellPage();
}

RComponentDocument* REditCropDocument::FindComponentOfType(const RMBCString& type) const {
  for (auto it = GetComponentCollectionStart(); it != GetComponentCollectionEnd(); ++it) {
    if ((*it)->GetComponentType() == type) return *it;
  }
  return nullptr;
}

void REditCropDocument::UndoLast() {
  RScrollControlDocument::UndoLast();
  TellPage();
}

void REditCropDocument::TellPage() {
  if (m_pPage != nullptr) m_pPage->UpdateButtons();
}
