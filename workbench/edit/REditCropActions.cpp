#include "REditCropActions.h"

#include "REditCropView.h"

REditPointAction::REditPointAction(REditCropView* view, int32_t index, const RRealPoint& oldPosition,
                                   const RRealPoint& newPosition)
    : RUndoableAction("REditPointAction", kEditImageUndoStringId, kEditImageUndoStringId),
      m_pView(view),
      m_NewPosition(newPosition),
      m_OldPosition(oldPosition),
      m_Index(index) {}

bool REditPointAction::Do() {
  if (!RUndoableAction::Do()) return false;
  try {
    m_pView->MovePoint(m_Index, m_NewPosition);
  } catch (...) {
    // A point the view cannot take makes the action refuse: nothing was recorded.
    return false;
  }
  return true;
}

void REditPointAction::Undo() {
  RUndoableAction::Undo();
  try {
    m_pView->MovePoint(m_Index, m_OldPosition);
    m_pView->Invalidate(true);
  } catch (...) {
    // An undo never throws into the editor's history: the point stays where the view could put it.
  }
}

REditModeAction::REditModeAction(REditCropView* view, const RArray<RRealPoint>& newCorners, int32_t newMode)
    : RUndoableAction("REditModeAction", kEditImageUndoStringId, kEditImageUndoStringId),
      m_pView(view),
      m_NewCorners(newCorners),
      m_OldCorners(view->GetCorners()),
      m_NewMode(newMode),
      m_OldMode(view->GetMode()) {}

bool REditModeAction::Do() {
  if (!RUndoableAction::Do()) return false;
  try {
    m_pView->SetDrawMode(m_NewMode);
    m_pView->SetPoints(m_NewCorners);
  } catch (...) {
    // Corners the view cannot take make the action refuse: nothing was recorded.
    return false;
  }
  return true;
}

void REditModeAction::Undo() {
  RUndoableAction::Undo();
  try {
    m_pView->SetDrawMode(m_OldMode);
    m_pView->SetPoints(m_OldCorners);
  } catch (...) {
    // An undo never throws into the editor's history: the corners stay as the view could put them.
  }
}
