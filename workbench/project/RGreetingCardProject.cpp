/*
 * Creates a folded card's panels for its project type and lays them out again when the printer
 * changes. PrinterChanged settles the paper first, quarters it, lets the arranging and adjusting
 * steps and the panels shape the rectangles, and then lays out panel after panel. SetCurrentPanel
 * may ask how the inside is to be used; the answer can switch the project type to its spread or
 * unspread twin, which IsSpreadInside then reports to the panels.
 */
#include "RGreetingCardProject.h"

#include "GeometryUnits.h"
#include "RGreetingCardPanel.h"
#include "RPrinter.h"
#include "RProjectDocument.h"

namespace {

constexpr int32_t kInsidePanel = 2;
constexpr int kWholeInsideAnswer = 1149;
constexpr int kCancelAnswer = 2;

// One question is shared by all card projects. As a local static it is built on first use, so it
// can be set during program start in any order.
RGreetingCardProject::YInsideQuestion& InsideQuestion() {
  static RGreetingCardProject::YInsideQuestion question;
  return question;
}

RProjectParams WithOrientation(const RProjectParams& params, bool keepOrientation) {
  RProjectParams copy = params;
  if (!keepOrientation) copy.fOrientation = copy.fOrientation == 0 ? 1 : 0;
  return copy;
}

bool ScalesPaper(int32_t type) {
  return (type >= 109 && type <= 112) || greeting_card::IsMiniFoldType(type);
}

}  // namespace

void RGreetingCardProject::SetInsideQuestion(YInsideQuestion question) { InsideQuestion() = std::move(question); }

RGreetingCardProject::RGreetingCardProject(RProjectDocument* document, const RProjectParams& params,
                                           bool keepOrientation)
    : RProject(document, WithOrientation(params, keepOrientation)) {}

RPanel* RGreetingCardProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  const int32_t type = GetProjectType();
  // The first match wins, so the order of the tests decides for a type that fits more than one.
  if (greeting_card::IsPictureType(type))
    return new RPictureGreetingCardPanel(index, printer, this, GetDocument(), loading);
  if (greeting_card::IsStockBorderedType(type))
    return new RStockBorderedGreetingCardPanel(index, printer, this, GetDocument(), loading);
  if (greeting_card::IsMiniFoldType(type))
    return new RMiniFoldGreetingCardPanel(index, printer, this, GetDocument(), loading);
  return new RGreetingCardPanel(index, printer, this, GetDocument(), loading);
}

bool RGreetingCardProject::IsSpreadInside() const { return greeting_card::IsSpreadInsideType(GetProjectType()); }

void RGreetingCardProject::ToggleSpreadInside() {
  if (const std::optional<int32_t> twin = GetSpreadInsidePair(GetProjectType())) SetProjectType(*twin);
}

void RGreetingCardProject::SetProjectType(int32_t type) {
  // The flag is carried across the base call, because losing it would bring the inside question up
  // again after a change of type.
  const int32_t answered = GetProjInfo().fInsideQuestionFlag;
  RProject::SetProjectType(type);
  GetProjInfo().fInsideQuestionFlag = answered;
}

void RGreetingCardProject::UpdatePaperRect(RPrinter* printer) {
  RIntRect paper(printer->CalcPaperRect(GetPaperSize(), GetOrientation() != 0));
  if (ScalesPaper(GetProjectType())) {
    RRealSize scale = GetPaperScale(GetPaperSize());
    // The paper rectangle is already turned but the scale is not: for a scale of 1 by 0.5 and a
    // turned sheet of 11000 by 8500 the result is 5500 by 8500.
    if (GetOrientation() == 1) std::swap(scale.width, scale.height);
    paper = RIntRect(RoundToLong(static_cast<float>(paper.left) * scale.width),
                     RoundToLong(static_cast<float>(paper.top) * scale.height),
                     RoundToLong(static_cast<float>(paper.right) * scale.width),
                     RoundToLong(static_cast<float>(paper.bottom) * scale.height));
  }
  SetPaperRect(paper);
}

void RGreetingCardProject::ArrangePanelRects(RPrinter*, int32_t, RFoldMargins& margins, RIntRectList& rects) {
  ArrangeCardPanelRects(GetProjectType(), margins, rects);
}

void RGreetingCardProject::AdjustPanelRects(RPrinter*, int32_t, RFoldMargins& margins, RIntRectList& rects) {
  AdjustCardPanelRects(GetProjectType(), GetOrientation(), margins, rects);
}

void RGreetingCardProject::PrinterChanged(RPrinter* printer, int32_t reason) {
  UpdatePaperRect(printer);
  const RIntRect paper = GetPaperRect();
  const int32_t halfWidth = paper.Width() / 2, halfHeight = paper.Height() / 2;
  RIntRectList rects(64);
  // The quarters are measured from the outer edges, so an odd unit stays in the middle: a width of
  // 8501 gives 0 to 4250 and 4251 to 8501.
  rects.InsertAtEnd(RIntRect(paper.left, paper.top, paper.left + halfWidth, paper.top + halfHeight));
  rects.InsertAtEnd(RIntRect(paper.right - halfWidth, paper.top, paper.right, paper.top + halfHeight));
  rects.InsertAtEnd(RIntRect(paper.left, paper.bottom - halfHeight, paper.left + halfWidth, paper.bottom));
  rects.InsertAtEnd(RIntRect(paper.right - halfWidth, paper.bottom - halfHeight, paper.right, paper.bottom));

  auto* front = dynamic_cast<RGreetingCardPanel*>(GetPanel(0));
  // Special cards take their margins from the front's own printable area; while there is no front
  // panel, the paper serves.
  RIntRect marginPaper = paper;
  if (front != nullptr && front->IsSpecialCardType()) {
    const RRealRect own = front->GetPrintableArea(printer);
    marginPaper = RIntRect(RoundToLong(own.left), RoundToLong(own.top), RoundToLong(own.right),
                           RoundToLong(own.bottom));
  }
  RFoldMargins margins =
      MakeFoldMargins(RIntRect(printer->GetPrintableArea(GetPaperSize(), GetOrientation() != 0)), marginPaper);
  ArrangePanelRects(printer, reason, margins, rects);
  AdjustPanelRects(printer, reason, margins, rects);

  const int32_t placed = std::min<int32_t>(GetPanelCount(), 3);
  for (int32_t i : {0, 2, 1})
    if (auto* panel = dynamic_cast<RGreetingCardPanel*>(GetPanel(i)); panel != nullptr && i < placed)
      panel->PlacePanelRect(*rects.GetAt(i), margins);
  // The copy has to be made between the two loops: the placed rectangle becomes the panel's
  // printable one, while the one with the border inset goes to CalculateLayout.
  RIntRectList saved(64);
  for (int32_t i = 0; i < 3; ++i) saved.InsertAtEnd(*rects.GetAt(i));
  for (int32_t i : {0, 2, 1})
    if (auto* panel = dynamic_cast<RGreetingCardPanel*>(GetPanel(i)); panel != nullptr && i < placed)
      panel->GetBorderInsetRect(*rects.GetAt(i), margins);

  // A card record of four panels whose fourth prints on the second side puts it beside
  // the inside, where the back lies on the first side; any other further panel lies
  // on the whole paper.
  const int32_t firstPass = GetProjInfo().fFirstPassPanelCount;
  int32_t index = 0;
  for (RPanel* panel : GetPanelCollection()) {
    // With a first pass of 3, the panel at index 3 gets rectangle 1; with a first pass of 4 it
    // gets the whole paper.
    const int32_t place = index < 3 ? index : index == 3 && index >= firstPass ? 1 : -1;
    panel->CalculateLayout(printer, place >= 0 ? *rects.GetAt(place) : paper, paper);
    panel->SetPrintableRect(place >= 0 ? *saved.GetAt(place) : paper);
    panel->BalanceMargins();
    panel->PlaceBorder();
    panel->PlaceBackdrop();
    ++index;
  }
  SetPaperSupported(printer->IsPaperSupported(GetPaperSize()));
}

bool RGreetingCardProject::SetCurrentPanel(int32_t index) {
  if (index != kInsidePanel) return RProject::SetCurrentPanel(index);
  const bool wholeInside = IsSpreadInside();
  const int32_t type = GetProjectType();
  const bool tall = type == 7 ? true : type == 9 ? false : GetOrientation() == 0;
  const YInsideQuestion& question = InsideQuestion();
  if (GetProjInfo().fInsideQuestionFlag == 0 && question) {
    const int answer = question(wholeInside, tall);
    // Cancelling leaves the current panel, the type and the flag as they were, so the question
    // comes up again next time.
    if (answer == kCancelAnswer) return false;
    // An answer that is neither constant means an unspread inside, and the type changes only when
    // the answer differs from the present state.
    if ((answer == kWholeInsideAnswer) != wholeInside) ToggleSpreadInside();
    GetProjInfo().fInsideQuestionFlag = 1;
  }
  return RProject::SetCurrentPanel(index);
}
