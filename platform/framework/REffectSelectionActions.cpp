/*
 * Gives the vignetteable views of a selection a new special edge as one undoable step. The
 * constructor picks the views, Do records each view's current edge before replacing it, and Undo
 * restores them by position, so it relies on an earlier successful Do.
 */
#include "REffectSelectionActions.h"

RComponentSpecialEdgeAction::RComponentSpecialEdgeAction(RCompositeSelection* selection,
                                                         const RSpecialEdgeSettings& settings)
    : RUndoableAction("ComponentSpecialEdge", kUndoEffectStringId, kUndoEffectStringId + 1),
      m_New{settings, std::shared_ptr<RBitmapImage>(settings.fMask)} {
  if (selection == nullptr) return;
  for (RComponentView* view : selection->GetViews()) {
    if (view->GetComponentAttributes().IsVignetteable()) m_Views.push_back(view);
  }
}

bool RComponentSpecialEdgeAction::Do() {
  if (m_Views.empty()) return false;
  if (!RUndoableAction::Do()) return false;
  // Emptied first because a repeated Do would otherwise append, and Undo would pair views with
  // stale entries.
  m_Old.clear();
  for (RComponentView* view : m_Views) {
    m_Old.push_back({view->GetSpecialEdgeSettings(), view->GetSpecialEdgeMask()});
    view->SetSpecialEdge(m_New.settings, m_New.mask);
  }
  return true;
}

void RComponentSpecialEdgeAction::Undo() {
  RUndoableAction::Undo();
  for (size_t i = 0; i < m_Views.size(); ++i) m_Views[i]->SetSpecialEdge(m_Old[i].settings, m_Old[i].mask);
}
