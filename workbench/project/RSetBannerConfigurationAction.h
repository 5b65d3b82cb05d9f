// Changes a banner panel's configuration as one undoable step; doing, undoing and
// redoing lay the banner out again and shift its components.
#pragma once

#include "RBannerConfiguration.h"
#include "RUndoableAction.h"

class RBannerPanel;

class RSetBannerConfigurationAction : public RUndoableAction {
 public:
  // Keeps the panel (not owned), the new configuration and the panel's current one.
  RSetBannerConfigurationAction(RBannerPanel* panel, const RBannerConfiguration& newConfig);
  bool Do() override;
  bool WriteScript(RScript&) const override { return false; }
  void Undo() override;

 private:
  RBannerPanel* m_pPanel;
  RBannerConfiguration m_NewConfiguration;
  RBannerConfiguration m_OldConfiguration;
};
