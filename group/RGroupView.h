// The view of a group component: the framework's component view as it stands.
#pragma once

#include "RComponentView.h"

class RGroupView : public RComponentView {
 public:
  using RComponentView::RComponentView;
  ~RGroupView() override;
};
