// Post cards: the picture side (panel 0) and the address side (panel 1), one, two or
// four cards to a sheet by type, the address side printed turned where the record
// asks for it.
#pragma once

#include "RPanel.h"
#include "RProject.h"

bool IsPostCardCutMarkFormat(int32_t type);
bool IsTwoUpPostCardFormat(int32_t type);

class RPostCardProject : public RProject {
 public:
  // The orientation of the parameters is kept when `keepOrientation` is true or the
  // type is a cut-mark type, else inverted.
  RPostCardProject(RProjectDocument* document, const RProjectParams& params, bool keepOrientation);

  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kNonPosterizablePrintJob; }
  void SetProjInfo(const RProjInfo& info) override;
  // Two-up sheets: cut guides between and around the cards; the cut-mark types: a
  // cross at the centre of the printable area.
  std::vector<RCutGuide> GetPrintGuides(const RPanel& panel, RPrinter* printer) const override;

  void SelectTwoPanelLayout() { ChangeProjectType(76); }
  void SelectSinglePanelLayout() { ChangeProjectType(20); }

 private:
  // A two-up sheet on wide paper prints its turned back at 90 degrees.
  void TurnTwoUpBack();
};

class RPostCardPanel : public RPanel {
 public:
  using RPanel::RPanel;

  RRealRect GetPrintableArea(RPrinter* printer) const override;
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) override;
  int32_t CalculatePanelRect(const RIntRect& printableArea, RIntRectList& rects, RIntRect& firstRect) override;
  bool IsRotatedForPrinting(int32_t panelIndex) const override;

 private:
  // Exchanges width and height, x and y of the printable and frame rectangles, the two
  // scale factors, and inverts the aspect factor; twice restores the panel.
  void Transpose();
};
