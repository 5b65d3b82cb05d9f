// A folded card printed from one sheet: panel 0 the front, 1 the back, 2 the inside.
// The project type decides the panel kinds, where each panel lies for its fold, and
// whether the inside is the whole spread or the default half.
#pragma once

#include <functional>

#include "GreetingCardLayout.h"
#include "RProject.h"

class RGreetingCardProject : public RProject {
 public:
  // Answers the inside question: 1149 the whole inside, 1150 the default half, 2 cancel.
  using YInsideQuestion = std::function<int(bool wholeInside, bool tall)>;
  static void SetInsideQuestion(YInsideQuestion question);

  // With `keepOrientation` false the orientation of the parameters is inverted.
  RGreetingCardProject(RProjectDocument* document, const RProjectParams& params, bool keepOrientation = true);

  void PrinterChanged(RPrinter* printer, int32_t reason) override;
  // The inside (2) asks once whether to use the whole inside; false when cancelled.
  bool SetCurrentPanel(int32_t index) override;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kNonPosterizablePrintJob; }
  // Keeps the inside-question answer across the new type's record.
  void SetProjectType(int32_t type) override;

  // To the twin type with the other use of the inside; a type without one stays.
  virtual void ToggleSpreadInside();
  virtual void UpdatePaperRect(RPrinter* printer);
  virtual void ArrangePanelRects(RPrinter* printer, int32_t reason, RFoldMargins& margins, RIntRectList& rects);
  virtual void AdjustPanelRects(RPrinter* printer, int32_t reason, RFoldMargins& margins, RIntRectList& rects);
  virtual bool IsSpreadInside() const;

  int32_t GetInsideQuestionFlag() const { return GetProjInfo().fInsideQuestionFlag; }
};
