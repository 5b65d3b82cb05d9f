/*
 * Makes a scrolling view and hands it out only if it attached to its control.
 */
#include "RScrollControlDocument.h"

#include "RScrollControlView.h"

RControlView* RScrollControlDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto* view = new RScrollControlView(dialog, controlId, this);
  if (view->IsControlAttached()) return view;
  delete view;
  return nullptr;
}
