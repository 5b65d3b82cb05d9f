/*
 * Sets one background colour on a list of views and keeps each earlier colour at the same index,
 * which is how Undo finds it again.
 */
#include "RBehindColorSelectionAction.h"

#include "RComponentActions.h"
#include "RComponentView.h"

RBehindColorSelectionAction::RBehindColorSelectionAction(std::vector<RComponentView*> views, const RColor& color)
    : RUndoableAction("BehindColorSelection", kUndoBackgroundColorStringId, kUndoBackgroundColorStringId + 1),
      m_Views(std::move(views)),
      m_Color(color) {}

bool RBehindColorSelectionAction::Do() {
  if (m_Views.empty() || !RUndoableAction::Do()) return false;
  // Emptied so that a repeated Do pairs its entries with the views from index 0 again.
  m_Old.clear();
  for (RComponentView* view : m_Views) {
    m_Old.push_back(view->HasBackgroundColor() ? view->GetBackgroundColor() : RColor());
    view->SetBackgroundColor(m_Color);
    view->InvalidateRenderCache();
  }
  return true;
}

void RBehindColorSelectionAction::Undo() {
  RUndoableAction::Undo();
  for (size_t i = 0; i < m_Views.size(); ++i) {
    m_Views[i]->SetBackgroundColor(m_Old[i]);
    m_Views[i]->InvalidateRenderCache();
  }
}
