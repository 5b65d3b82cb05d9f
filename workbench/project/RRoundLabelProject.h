// Round labels (CD labels among them): a label sheet whose panels are circles. The
// paper, its shadow, the background and the outline are drawn round, and components
// are offered the square inscribed in the circle.
#pragma once

#include "RLabelProject.h"
#include "RPanelView.h"

class RRoundLabelProject : public RLabelProject {
 public:
  using RLabelProject::RLabelProject;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
};

class RRoundPanelView;

class RRoundLabelPanel : public RLabelPanel {
 public:
  RRoundLabelPanel(uint16_t index, RPrinter* printer, RProject* project, RProjectDocument* document, bool loading);

  void RenderPaper(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void RenderFrame(RDrawingSurface&, const R2dTransform&, const RIntRect&) override {}
  void RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;

  RRoundPanelView* GetRoundView() const { return m_pRoundView; }

 private:
  RRoundPanelView* m_pRoundView;
};

class RRoundPanelView : public RPanelView {
 public:
  using RPanelView::RPanelView;

  void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
  void RenderSurfaceAdornments(RComponentView* view, RDrawingSurface& surface, const R2dTransform& transform,
                               const RIntRect& rect) override;
  // A square panel offers the square inscribed in its circle, unless `wholePanel`.
  RRealRect GetUseableArea(bool wholePanel) const override;
  RRealSize GetUseableSize() const override;
};
