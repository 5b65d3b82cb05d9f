// The view of a backdrop: scaled along its own axes, its size kept between the
// minimum and maximum.
#pragma once

#include "RGraphicView.h"

class RBackdropView : public RGraphicView {
 public:
  using RGraphicView::RGraphicView;
  ~RBackdropView() override;

  void Scale(const RRealPoint& centre, const RRealSize& factors, bool maintainAspectRatio) override;
};
