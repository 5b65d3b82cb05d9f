// The border interface (id 150): the narrow or wide band of a border view.
#pragma once

#include "RBorderInterface.h"

class RBorderView;
class RComponentView;

class RBorderInterfaceImp : public RBorderInterface {
 public:
  explicit RBorderInterfaceImp(RBorderView& view) : m_View(view) {}
  ~RBorderInterfaceImp() override;
  static RInterface* CreateInterface(const RComponentView* view);

  void SetBorderProperty(uint8_t wide) override;

 private:
  RBorderView& m_View;
};
