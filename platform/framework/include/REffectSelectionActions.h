// Undoable soft-effect changes over the selected component views: one set of
// settings applied to every view that may take it; undo gives each view its own
// settings back.
#pragma once

#include <memory>
#include <vector>

#include "RComponentActions.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "SoftEffects.h"

namespace framework {

// The getter, setter and permission test are template arguments, so one Do and Undo serve every
// kind of effect whose settings can be copied. A null Allowed admits every selected view.
template <class Settings, const Settings& (RComponentView::*Get)() const,
          void (RComponentView::*Set)(const Settings&), bool (RComponentAttributes::*Allowed)() const>
class REffectSelectionAction : public RUndoableAction {
 public:
  REffectSelectionAction(const char* name, RCompositeSelection* selection, const Settings& settings)
      : RUndoableAction(name, kUndoEffectStringId, kUndoEffectStringId + 1), m_Settings(settings) {
    // Without a selection the view list stays empty, and Do then answers false.
    if (selection == nullptr) return;
    // The views are chosen once, here; later changes to the selection don't alter what Do and Undo
    // touch. The pointers aren't owned, so the views must still exist whenever either runs.
    for (RComponentView* view : selection->GetViews()) {
      if (Allowed == nullptr || (view->GetComponentAttributes().*Allowed)()) m_Views.push_back(view);
    }
  }
  bool Do() override {
    // With no view to change, this answers false before the base class's Do is reached.
    if (m_Views.empty()) return false;
    if (!RUndoableAction::Do()) return false;
    // Do may run again after an Undo. Without the clearing, two views would leave four entries,
    // and Undo would read the two from the first run.
    m_Old.clear();
    for (RComponentView* view : m_Views) {
      // Get returns a reference, so the old settings are copied into the list before Set replaces
      // them.
      m_Old.push_back((view->*Get)());
      (view->*Set)(m_Settings);
    }
    return true;
  }
  void Undo() override {
    RUndoableAction::Undo();
    // Entry i of m_Old belongs to view i of m_Views. If three views were selected and one refused
    // the effect, both lists hold two entries.
    for (size_t i = 0; i < m_Views.size(); ++i) (m_Views[i]->*Set)(m_Old[i]);
  }

 private:
  Settings m_Settings;
  std::vector<RComponentView*> m_Views;
  std::vector<Settings> m_Old;
};

}  // namespace framework

class RComponentShadowSelectionAction
    : public framework::REffectSelectionAction<RSoftShadowSettings, &RComponentView::GetShadowSettings,
                                               &RComponentView::SetShadowSettings, &RComponentAttributes::IsShadowable> {
 public:
  RComponentShadowSelectionAction(RCompositeSelection* selection, const RSoftShadowSettings& settings)
      : REffectSelectionAction("ComponentShadowSelection", selection, settings) {}
};

class RComponentGlowSelectionAction
    : public framework::REffectSelectionAction<RSoftGlowSettings, &RComponentView::GetGlowSettings,
                                               &RComponentView::SetGlowSettings, &RComponentAttributes::IsGlowable> {
 public:
  RComponentGlowSelectionAction(RCompositeSelection* selection, const RSoftGlowSettings& settings)
      : REffectSelectionAction("ComponentGlowSelection", selection, settings) {}
};

class RComponentVignetteSelectionAction
    : public framework::REffectSelectionAction<RSoftVignetteSettings, &RComponentView::GetVignetteSettings,
                                               &RComponentView::SetVignetteSettings,
                                               &RComponentAttributes::IsVignetteable> {
 public:
  RComponentVignetteSelectionAction(RCompositeSelection* selection, const RSoftVignetteSettings& settings)
      : REffectSelectionAction("ComponentVignetteSelection", selection, settings) {}
};

// Outlines have no permission of their own here: a view that isn't vignetteable is left out of
// this action too.
class RComponentEdgeOutlineSelectionAction
    : public framework::REffectSelectionAction<REdgeOutlineSettings, &RComponentView::GetEdgeOutlineSettings,
                                               &RComponentView::SetEdgeOutlineSettings,
                                               &RComponentAttributes::IsVignetteable> {
 public:
  RComponentEdgeOutlineSelectionAction(RCompositeSelection* selection, const REdgeOutlineSettings& settings)
      : REffectSelectionAction("ComponentEdgeOutlineSelection", selection, settings) {}
};

// The settings' mask becomes the action's; each view shares it while it uses it, so no
// view points into an action that the history dropped.
class RComponentSpecialEdgeAction : public RUndoableAction {
 public:
  RComponentSpecialEdgeAction(RCompositeSelection* selection, const RSpecialEdgeSettings& settings);
  bool Do() override;
  void Undo() override;

 private:
  // Keeps a share in the mask beside the settings, so the bitmap lives at least as long as this
  // record.
  struct Edge {
    RSpecialEdgeSettings settings;
    std::shared_ptr<RBitmapImage> mask;
  };
  Edge m_New;
  std::vector<RComponentView*> m_Views;
  std::vector<Edge> m_Old;
};
