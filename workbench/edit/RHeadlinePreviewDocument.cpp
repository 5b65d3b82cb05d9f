/*
 * Creates the preview's view and overrides its mouse press and drag entry so that neither has any
 * effect.
 */
#include "RHeadlinePreviewDocument.h"

RControlView* RHeadlinePreviewDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto* view = new RHeadlinePreviewView(dialog, controlId, this);
  // A view that found no control is deleted here, so the caller receives either a usable view or
  // null.
  if (view->IsControlAttached()) return view;
  delete view;
  return nullptr;
}

RHeadlinePreviewView::RHeadlinePreviewView(CWnd* dialog, UINT controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document) {}

void RHeadlinePreviewView::OnXLButtonDown(const RRealPoint&, YModifierKey) {}

uint32_t RHeadlinePreviewView::OnXDragEnter(RDataTransferSource&, uint32_t, const RRealPoint&) { return 0; }
