// The view of a banner panel: a panel view with nothing of its own.
#pragma once

#include "RPanelView.h"

class RBannerPanelView : public RPanelView {
 public:
  using RPanelView::RPanelView;
};
