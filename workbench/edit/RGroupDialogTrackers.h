// The trackers of the crop view: the framework's move, resize and rotate trackers with
// one rule added, that the selection stays inside a constraint rectangle (the area the
// zoomed picture covers). Coordinates are the view's local units; angles radians.
#pragma once

#include "RSelectionTracker.h"

// Moves the frame at most to the constraint's left and top edges and to one unit
// short of its right and bottom edges.
class RGroupDialogDragSelectionTracker : public RDragSelectionTracker {
 public:
  RGroupDialogDragSelectionTracker(RCompositeSelection* selection, const RRealRect& constraint);
  RRealPoint ApplyConstraint(const RRealPoint& point) override;

 private:
  float m_LeftMargin;
  float m_TopMargin;
  float m_RightMargin;
  float m_BottomMargin;
};

// Scales evenly down to the largest size that fits when the asked factors would take
// the shape out of the constraint.
class RGroupDialogResizeSelectionTracker : public RResizeSelectionTracker {
 public:
  RGroupDialogResizeSelectionTracker(RCompositeSelection* selection, const RRealRect& constraint,
                                     RSelection::EHitLocation handle, bool limit);
  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  RRealPoint ApplyConstraint(const RRealPoint& point) override;
  RRealSize ConstrainScaleFactor(const RRealSize& factors) override;
  const RRealRect& GetConstraint() const { return m_Constraint; }

 private:
  RSelection::EHitLocation m_HitLocation = RSelection::kNothing;
  bool m_fLimit;
  RRealRect m_Constraint;
};

// Keeps the shape's angle within a limit of a quarter turn when some angle would take
// a corner out of the constraint.
class RGroupDialogRotateSelectionTracker : public RRotateSelectionTracker {
 public:
  RGroupDialogRotateSelectionTracker(RCompositeSelection* selection, const RRealRect& constraint);
  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  float ConstrainAngle(float angle) override;
  bool IsLimited() const { return m_fLimited; }
  float GetAngleLimit() const { return m_AngleLimit; }

 private:
  RRealRect m_Constraint;
  bool m_fLimited = false;
  float m_StartAngle = 0.0f;
  float m_AngleLimit = 0.0f;
};
