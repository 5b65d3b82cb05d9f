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
  // One panel per label, each with its one place on the sheet, all printed on the
  // first side: the project's record says so, for the print job and the dialogs.
  void SetProjInfo(const RProjInfo& info) override;
  // Every label has the label size, the second and third as well.
  RRealSize GetScaledPanelSize(int32_t which, int32_t paperSize) const override;
  // The label rectangles in row order; the list grows to `panelCount` entries, and
  // grid entries beyond it are not written.
  virtual void CalculateItemRects(const RIntRect& paperRect, int32_t panelCount, bool wide, RIntRectList& rects);
  // Label `index`'s rectangle on the paper, in row order; empty outside the grid.
  RIntRect GetLabelRect(int32_t index) const;
  // A print without the dialog uses the saved choice of labels; with none chosen,
  // every free label. How many labels are then chosen.
  int32_t ChooseFreeLabelsIfNone();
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
  // Cut guides around the sheet's cards, in the grid its layout gives them.
  std::vector<RCutGuide> GetPrintGuides(const RPanel& panel, RPrinter* printer) const override;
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
