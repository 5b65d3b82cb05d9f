// Mouse trackers: a press starts one, moves continue it, the release ends it with one
// undoable action (nothing when nothing changed); a cancel ends it without one.
// Points are in the local units of the view that holds the selection. The virtual
// tables are a contract with trackers built elsewhere: keep the order.
//
// States: idle --BeginTracking--> tracking --EndTracking or CancelTracking--> idle.
// A view taken out of the selection's view while tracking cancels the tracking.
#pragma once

#include <cstdint>
#include <vector>

#include "R2dTransform.h"
#include "RCompositeSelection.h"
#include "RPoint.h"
#include "RRect.h"
#include "RVectorRect.h"

class RComponentView;
class RDrawingSurface;
class RView;
typedef uint32_t YModifierKey;

class RMouseTracker {
 public:
  explicit RMouseTracker(RView* view) : m_pView(view) {}
  virtual ~RMouseTracker();
  RMouseTracker(const RMouseTracker&) = delete;
  RMouseTracker& operator=(const RMouseTracker&) = delete;

  // 2. Called once before the first BeginTracking; nothing here.
  virtual void Initialize();
  // 3-5.
  virtual void BeginTracking(const RRealPoint& point, YModifierKey modifiers);
  virtual void ContinueTracking(const RRealPoint& point, YModifierKey modifiers);
  virtual void EndTracking(const RRealPoint& point, YModifierKey modifiers);
  // 6. Draws the feedback (exclusive-or: drawing it twice removes it).
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform);
  // 7.
  virtual void CancelTracking();

  bool IsTracking() const { return m_fTracking; }
  RView* GetView() const { return m_pView; }
  const RRealPoint& GetStartPoint() const { return m_StartPoint; }
  const RRealPoint& GetCurrentPoint() const { return m_CurrentPoint; }

 protected:
  void SetCurrentPoint(const RRealPoint& point) { m_CurrentPoint = point; }

 private:
  RView* m_pView;
  RRealPoint m_StartPoint;
  RRealPoint m_CurrentPoint;
  bool m_fTracking = false;
};

class RSelectionTracker : public RMouseTracker {
 public:
  explicit RSelectionTracker(RCompositeSelection* selection);

  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void ContinueTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void EndTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform) override;
  void CancelTracking() override;
  // 8. The feedback for the selection placed as the point asks.
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RRealPoint& point);
  // 9. The point the tracker may use for the one asked (unchanged here).
  virtual RRealPoint ApplyConstraint(const RRealPoint& point);
  // 10. The bounds of the feedback, in local units.
  virtual RRealRect GetFeedbackBoundingRect();

  // True when a view is one of those being tracked.
  bool Holds(const RComponentView* view) const;
  RCompositeSelection* GetSelection() const { return m_pSelection; }

 protected:
  // Where each tracked view would go for a point (already constrained).
  virtual std::vector<RRealVectorRect> PlacementsFor(const RRealPoint& point) = 0;
  virtual uint32_t GetUndoStringId() const = 0;
  const std::vector<RComponentView*>& GetViews() const { return m_Views; }
  const std::vector<RRealVectorRect>& GetStartRects() const { return m_StartRects; }
  YModifierKey GetModifiers() const { return m_Modifiers; }

 private:
  bool ViewsStillPlaced() const;
  void DrawFeedback();

  RCompositeSelection* m_pSelection;
  std::vector<RComponentView*> m_Views;
  std::vector<RRealVectorRect> m_StartRects;
  std::vector<RRealVectorRect> m_Feedback;
  YModifierKey m_Modifiers = 0;
};

// Drags a rectangle from a press on empty space; the release selects every selectable
// view that takes part in the rectangle (RComponentView::IntersectsRect). Shift adds to
// the selection.
class RMarqueeTracker : public RMouseTracker {
 public:
  explicit RMarqueeTracker(RCompositeSelection* selection);
  void ContinueTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void EndTracking(const RRealPoint& point, YModifierKey modifiers) override;
  void Render(RDrawingSurface& surface, const R2dTransform& transform) override;
  void CancelTracking() override;
  // The rectangle between the press and the current point, in local units.
  RRealRect GetMarqueeRect() const;

 private:
  void InvalidateMarquee();
  RCompositeSelection* m_pSelection;
};

// Moves the selection.
class RDragSelectionTracker : public RSelectionTracker {
 public:
  using RSelectionTracker::RSelectionTracker;

 protected:
  std::vector<RRealVectorRect> PlacementsFor(const RRealPoint& point) override;
  uint32_t GetUndoStringId() const override;
};

// Scales the selection from the handle pressed, about the opposite handle. Corner
// handles keep the aspect ratio unless Shift turns that round.
class RResizeSelectionTracker : public RSelectionTracker {
 public:
  RResizeSelectionTracker(RCompositeSelection* selection, RSelection::EHitLocation handle);
  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  // 11. The factors the tracker uses for those asked: above zero, and the same on both
  // axes while the aspect is kept.
  virtual RRealSize ConstrainScaleFactor(const RRealSize& factors);
  const RRealSize& GetScaleFactors() const { return m_Factors; }
  RSelection::EHitLocation GetHandle() const { return m_Handle; }

 protected:
  std::vector<RRealVectorRect> PlacementsFor(const RRealPoint& point) override;
  uint32_t GetUndoStringId() const override;

 private:
  RSelection::EHitLocation m_Handle;
  RRealVectorRect m_Frame;
  RRealSize m_Factors{1.0f, 1.0f};
};

// Turns the selection about its centre. Shift holds the angle to steps of 15 degrees.
class RRotateSelectionTracker : public RSelectionTracker {
 public:
  static constexpr float kAngleStep = 0.2617994f;  // 15 degrees

  using RSelectionTracker::RSelectionTracker;
  void BeginTracking(const RRealPoint& point, YModifierKey modifiers) override;
  // 11. The angle (radians, counterclockwise on screen) the tracker uses for the one asked.
  virtual float ConstrainAngle(float angle);
  float GetAngle() const { return m_Angle; }

 protected:
  std::vector<RRealVectorRect> PlacementsFor(const RRealPoint& point) override;
  uint32_t GetUndoStringId() const override;

 private:
  RRealPoint m_Centre;
  float m_StartAngle = 0.0f;
  float m_Angle = 0.0f;
};
