// The selected component views of one view, in the order they were selected; the
// first is "the selected view". The selection lists views without owning them; a
// view taken out of its parent leaves the selection with it.
#pragma once

#include <cstdint>

#include "R2dTransform.h"
#include "RArray.h"
#include "RPoint.h"
#include "RRect.h"
#include "RVectorRect.h"

class RComponentView;
class RDrawingSurface;
class RView;

class RSelection {
 public:
  // Where a point lies on a selection: nothing, inside, on the rotate handle, or on
  // one of the eight resize handles (edges and corners).
  enum EHitLocation : uint32_t {
    kNothing = 0,
    kInside = 1,
    kRotateHandle = 2,
    kLeft = 3,
    kTop = 4,
    kRight = 5,
    kBottom = 6,
    kTopLeft = 7,
    kTopRight = 8,
    kBottomRight = 9,
    kBottomLeft = 10
  };
  // Half the size of a handle, in device pixels.
  static constexpr float kHandleHalfSize = 4.0f;
};

// Helpers of one selected view's frame.
class RSingleSelection {
 public:
  // The device rectangle of an object's local rectangle under a transform; with
  // `inset`, pulled in by a pixel so the frame lies just inside.
  static RRealVectorRect SelectionRectFromObjectRect(const RRealVectorRect& objectRect, const R2dTransform& transform,
                                                     bool inset);
  static RRealVectorRect SelectionRectFromDeviceObjectRect(const RRealVectorRect& deviceRect, bool inset);
};

class RCompositeSelection {
 public:
  typedef RArray<RComponentView*>::YIterator YIterator;

  explicit RCompositeSelection(RView* owner = nullptr) : m_pOwner(owner) {}
  void SetOwner(RView* owner) { m_pOwner = owner; }
  RView* GetOwner() const { return m_pOwner; }

  int32_t Count() const { return m_Views.Count(); }
  bool IsEmpty() const { return m_Views.Count() == 0; }
  YIterator Start() const { return m_Views.Start(); }
  YIterator End() const { return m_Views.End(); }
  RComponentView* GetSelectedView() const { return IsEmpty() ? nullptr : *m_Views.Start(); }
  bool IsSelected(const RComponentView* view) const;

  // Adds a view that is not selected yet; `invalidate` redraws it.
  void Select(RComponentView* view, bool invalidate = true);
  void Unselect(RComponentView* view, bool invalidate = true);
  void UnselectAll(bool invalidate = true);
  // Replaces the selection by the views given.
  void SetSelection(const RArray<RComponentView*>& views, bool invalidate = true);
  RArray<RComponentView*> GetViews() const { return m_Views; }

  // The bounds of the selected views in the owner's local units (empty without any).
  RRealRect GetBoundingRect() const;
  // The selected view's own rectangle when one is selected, else the bounds.
  RRealVectorRect GetSelectionBoundingRect() const;
  // The selected view whose frame or handles are under a device point, or null.
  RComponentView* GetHitSingleSelection(const RRealPoint& devicePoint) const;
  // Where a device point falls on the selection's frame (`transform`: the owner's
  // local units to the device).
  RSelection::EHitLocation HitTest(const RRealPoint& devicePoint, const R2dTransform& transform) const;
  // The frame and handles of every selected view.
  void Render(RDrawingSurface& surface, const R2dTransform& transform) const;

 private:
  void InvalidateView(RComponentView* view) const;

  RView* m_pOwner;
  RArray<RComponentView*> m_Views;
};
