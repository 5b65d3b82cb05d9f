/*
 * Goes from the main window through the active MDI child to its view, giving null where a step
 * fails.
 */
#include "RShellViewTarget.h"

#include "mfc/CMDIFrameWnd.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"

RShellViewTarget* RShellViewTarget::GetActive() {
  auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!frame) return nullptr;
  CMDIChildWnd* child = frame->MDIGetActive();
  if (!child) return nullptr;
  return dynamic_cast<RShellViewTarget*>(child->GetActiveView());
}
