// A trifold brochure: one sheet folded twice into three panels side by side, each
// given the part of the printable area all three can use, pulled back from the folds
// by the record's bleed.
#pragma once

#include "RPanel.h"
#include "RProject.h"

class RTrifoldBrochureProject : public RProject {
 public:
  using RProject::RProject;

  void PrinterChanged(RPrinter* printer, int32_t reason) override;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kNonPosterizablePrintJob; }
};

class RTrifoldCardPanel : public RPanel {
 public:
  using RPanel::RPanel;

  // `panelRect` is the panel's third cut to the printable area, `fitRect` the whole third.
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& fitRect) override;
};
