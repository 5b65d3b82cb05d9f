// The commands a component view answers through its settings interfaces: the interface
// that GetInterfaceId names for a command changes its record (DoCommand) and applies it
// to the view; the command's state comes from the interface (UpdateCommandUI). The view
// routes to it after its own maps.
#pragma once

#include "RCommandTarget.h"

class RComponentView;

class RSettingsCommandTarget : public RCommandTarget {
 public:
  explicit RSettingsCommandTarget(RComponentView& view) : m_View(view) {}
  RCommandMapBase* GetRCommandMap() override;
  RComponentView& GetView() const { return m_View; }

 private:
  RComponentView& m_View;
};
