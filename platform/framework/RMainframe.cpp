/*
 * Finds the standalone document of the active MDI child, or null when there is no child or its
 * document has another type.
 */
#include "RMainframe.h"

#include "RStandaloneDocument.h"

IMPLEMENT_DYNCREATE(RMainframe, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(RMdiChildFrame, CMDIChildWnd)

RStandaloneDocument* RMainframe::GetActiveStandaloneDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child != nullptr ? dynamic_cast<RStandaloneDocument*>(child->GetActiveDocument()) : nullptr;
}
