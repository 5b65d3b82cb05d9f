// The view of a control document: a dialog control taken over (subclassed) so that its
// messages reach the framework view, and commands offered to the view's map and then to
// its document's map (undo and redo of the control document's own history).
#pragma once

#include "RCommandMap.h"
#include "RMessageDispatch.h"
#include "RWindowView.h"
#include "mfc/CWnd.h"

class RControlDocument;

class RControlView : public RMessageDispatch<CWnd>, public RWindowView {
 public:
  // Takes over the dialog's control `controlId`; IsControlAttached tells whether there
  // was one.
  RControlView(CWnd* dialog, UINT controlId, RControlDocument* document);
  // Gives the control back to its own window procedure.
  ~RControlView() override;

  using RWindowView::Invalidate;

  bool IsControlAttached() const { return GetSafeHwnd() != nullptr; }
  RControlDocument* GetControlDocument() const { return m_pControlDocument; }
  CWnd* GetViewCWnd() const override { return const_cast<RControlView*>(this); }
  RCommandMapBase* GetRCommandMap() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

  static RCommandMap<RControlView, RCommandTarget> m_CommandMap;

 private:
  static void BuildCommandMap(RCommandMap<RControlView, RCommandTarget>& map);
  RControlDocument* GetCommandRoute() { return m_pControlDocument; }

  RControlDocument* m_pControlDocument;
};
