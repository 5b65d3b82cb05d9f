// Undoable actions over the selected component views: placement (move, resize,
// rotate, flip, align, centre, fit, scale), z-order, lock, tint and colour. Each keeps
// every view's old value and restores it on undo.
#pragma once

#include <cstdint>
#include <vector>

#include "RArray.h"
#include "RColor.h"
#include "RUndoableAction.h"
#include "RVectorRect.h"

class RComponentView;
class RCompositeSelection;
class RView;

// New rectangles for some views.
class RTransformSelectionAction : public RUndoableAction {
 public:
  struct Placement {
    RComponentView* view;
    RRealVectorRect rect;
  };
  RTransformSelectionAction(std::vector<Placement> placements, YStringID undoStringId);
  bool Do() override;
  void Undo() override;

 private:
  std::vector<Placement> m_New;
  std::vector<Placement> m_Old;
};

// A new z-order of a view's children.
class RZOrderAction : public RUndoableAction {
 public:
  RZOrderAction(RView* view, const RArray<RComponentView*>& newOrder, YStringID undoStringId);
  bool Do() override;
  void Undo() override;

 private:
  RView* m_pView;
  RArray<RComponentView*> m_NewOrder;
  RArray<RComponentView*> m_OldOrder;
};

// Locks or unlocks the selected components that allow it.
class RLockSelectionAction : public RUndoableAction {
 public:
  RLockSelectionAction(RCompositeSelection& selection, bool lock);
  bool Do() override;
  void Undo() override;

 private:
  std::vector<RComponentView*> m_Views;
  std::vector<bool> m_Old;
  bool m_fLock;
};

// One tint for every given view's component.
class RTintSelectionAction : public RUndoableAction {
 public:
  RTintSelectionAction(std::vector<RComponentView*> views, uint32_t tint);
  bool Do() override;
  void Undo() override;

 private:
  std::vector<RComponentView*> m_Views;
  std::vector<uint32_t> m_Old;
  uint32_t m_Tint;
};

// One colour for every given view (RComponentView::ApplyColor).
class RColorSelectionAction : public RUndoableAction {
 public:
  RColorSelectionAction(std::vector<RComponentView*> views, const RColor& color);
  bool Do() override;
  void Undo() override;

 private:
  std::vector<RComponentView*> m_Views;
  std::vector<RColor> m_Old;
  RColor m_Color;
};
