// The crop view's undoable actions: one corner of the free-hand polygon moved, and the
// polygon's corners and mode replaced together. Their menu texts are string 5808.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RPoint.h"
#include "RUndoableAction.h"
#include "StringIds.h"

class REditCropView;

inline constexpr YStringID kEditImageUndoStringId = kStrEditImageUndo;

class REditPointAction : public RUndoableAction {
 public:
  REditPointAction(REditCropView* view, int32_t index, const RRealPoint& oldPosition, const RRealPoint& newPosition);
  // The drag has repainted the view already. False when the move failed.
  bool Do() override;
  // Puts the corner back and repaints the view.
  void Undo() override;

 private:
  REditCropView* m_pView;
  RRealPoint m_NewPosition;
  RRealPoint m_OldPosition;
  int32_t m_Index;
};

class REditModeAction : public RUndoableAction {
 public:
  // Keeps a copy of the corners given and of the view's corners and mode now.
  REditModeAction(REditCropView* view, const RArray<RRealPoint>& newCorners, int32_t newMode);
  bool Do() override;
  void Undo() override;

 private:
  REditCropView* m_pView;
  RArray<RRealPoint> m_NewCorners;
  RArray<RRealPoint> m_OldCorners;
  int32_t m_NewMode;
  int32_t m_OldMode;
};
