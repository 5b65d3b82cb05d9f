// The view of a group component: the framework's component view, except that a group
// has nothing to edit of its own.
#pragma once

#include "RComponentView.h"

class RGroupView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  ~RGroupView() override;

  // Activating a group for editing (a double click) starts nothing.
  void OnEditComponent(EActivationMethod method, const RRealPoint& point) override;
};
