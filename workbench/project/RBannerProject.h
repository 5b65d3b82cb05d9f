// A banner: one long panel printed across several sheets, horizontal on a wide
// project, else vertical.
#pragma once

#include "RProject.h"

class RBannerPanel;

class RBannerProject : public RProject {
 public:
  using RProject::RProject;

  RIntSize GetTileCount() const override;
  // Carry the banner's scale across a paper or printer change (first panel only).
  void GetPanelRects(YPanelPrintableAreaScaleCollection& rects) const override;
  void SetPanelRects(const YPanelPrintableAreaScaleCollection& rects) override;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kBannerPrintJob; }
  // Add and remove the banner length item of the Edit menu.
  void Activate() override;
  void Deactivate() override;

  RBannerPanel* GetBannerPanel() const;

 private:
  // Frame across over headline across; 0 without a headline or with one of no extent.
  float GetBannerScale() const;

  // The Edit menu's item count before the separator and item were added; -1 when none were.
  int32_t m_EditItemsBefore = -1;
};
