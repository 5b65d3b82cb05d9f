// Label sheets: one panel per label position, in the grid of the project-type record.
// Business card sheets use the same panels with the base layout.
#pragma once

#include "RPanel.h"
#include "RProject.h"

class RLabelProject : public RProject {
 public:
  static constexpr int32_t kOvalLabelType = 59;

  // The oval label type gets its two concentric guide ellipses.
  RLabelProject(RProjectDocument* document, const RProjectParams& params);

  void PrinterChanged(RPrinter* printer, int32_t reason) override;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kLabelPrintJob; }
  // The label rectangles in row order; the list grows to `panelCount` entries, and
  // grid entries beyond it are not written.
  virtual void CalculateItemRects(const RIntRect& paperRect, int32_t panelCount, bool wide, RIntRectList& rects);
};

class RLabelPanel : public RPanel {
 public:
  using RPanel::RPanel;
  // An ellipse for the oval label type, else the base frame.
  void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame) override;
  // The panel centred in its label rectangle, printable area grown by the bleed.
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) override;
  // The scaled panel at its item position, grown by the pane bleed.
  RIntRect GetItemRect(int32_t index) const override;
};

class RBusinessCardProject : public RProject {
 public:
  // With `keepOrientation` false the orientation of the parameters is inverted.
  RBusinessCardProject(RProjectDocument* document, const RProjectParams& params, bool keepOrientation);
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kLabelPrintJob; }
};

// Notepads: plain panels printed without posterizing.
class RNotepadProject : public RProject {
 public:
  using RProject::RProject;
  EPrintJobKind GetPrintJobKind() const override { return kNonPosterizablePrintJob; }
};

class RBusinessCardPanel : public RPanel {
 public:
  using RPanel::RPanel;
  void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame) override;
  RIntRect GetItemRect(int32_t index) const override;
};
