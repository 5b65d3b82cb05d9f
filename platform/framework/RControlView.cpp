/*
 * Turns an existing dialog control into a document view by subclassing it, and offers commands to
 * the command map before the standard handling. The constructor can finish without a window, when
 * the dialog is null or the control cannot be subclassed, so attachment has to be checked
 * afterwards.
 */
#include "RControlView.h"

#include "CommandIds.h"
#include "RCommandDispatch.h"
#include "RControlDocument.h"
#include "RDragDrop.h"

RCommandMap<RControlView, RCommandTarget> RControlView::m_CommandMap(RControlView::BuildCommandMap);

void RControlView::BuildCommandMap(RCommandMap<RControlView, RCommandTarget>& map) {
  map.AddRoute(&RControlView::GetCommandRoute);
}

RControlView::RControlView(CWnd* dialog, UINT controlId, RControlDocument* document)
    : RWindowView(document), m_pControlDocument(document) {
  SetDispatchTarget(this);
  if (dialog != nullptr && SubclassDlgItem(controlId, dialog)) {
    CreateScrollBars();
    framework::RegisterDropTargetView(GetSafeHwnd(), this);
  }
}

RControlView::~RControlView() {
  // Hands the window back to its former procedure, because the control can live on after this
  // object.
  if (GetSafeHwnd() != nullptr) UnsubclassWindow();
}

RCommandMapBase* RControlView::GetRCommandMap() { return &m_CommandMap; }

BOOL RControlView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (id == kCmdHelp) return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo);
  BOOL handled = FALSE;
  // When RunGuarded reports failure, the command ends here as unhandled and is not passed on to
  // CCmdTarget.
  if (!framework::RunGuarded([&] { handled = framework::DispatchCommandMap(*this, id, code, extra, handlerInfo); }))
    return FALSE;
  if (handled) return TRUE;
  return CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo);
}
