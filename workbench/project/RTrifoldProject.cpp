/*
 * Lays out the three panels on each side of a folded sheet so that they all get the same usable
 * strip. PrinterChanged cuts the paper into thirds and runs CalculateLayout on every panel twice:
 * the first pass finds the area common to all, the second places the panels in it. CalculateLayout
 * depends on the panel order that PrinterChanged sets up.
 */
#include "RTrifoldProject.h"

#include <algorithm>

#include "GeometryUnits.h"
#include "ProjectLayout.h"
#include "RPrinter.h"

namespace {

constexpr int32_t kThirds = 3;

RIntRect Intersection(const RIntRect& a, const RIntRect& b) {
  RIntRect result;
  result.IntersectRect(a, b);
  return result;
}

}  // namespace

RPanel* RTrifoldBrochureProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RTrifoldCardPanel(index, printer, this, GetDocument(), loading);
}

void RTrifoldBrochureProject::PrinterChanged(RPrinter* printer, int32_t) {
  const RIntRect paper(printer->CalcPaperRect(GetPaperSize(), GetOrientation() != 0));
  SetPaperRect(paper);
  RIntRect area = GetPrintableArea();
  const bool wide = GetOrientation() == 1;
  RIntRectList thirds(64);
  DividePanelRects(paper, kThirds, wide, thirds);
  // Panel 1 thereby takes the last third and panel 2 the middle one, which is why CalculateLayout
  // pulls in panels 0 and 1 but leaves panel 2 alone.
  std::swap(*thirds.GetAt(1), *thirds.GetAt(2));
  // Panels past the three of one side lie on the thirds of the other side.
  auto third = [&](int32_t index) { return *thirds.GetAt(index % kThirds); };
  int32_t index = 0;
  for (RPanel* panel : GetPanelCollection()) {
    panel->CalculateLayout(printer, Intersection(third(index), area), third(index));
    // Each panel's placed item narrows the area further, so earlier panels were laid out in a
    // larger area than later ones; the second pass evens this out.
    const RIntRect item = panel->GetItemRect(0);
    if (wide) {
      area.top = std::max(area.top, item.top);
      area.bottom = std::min(area.bottom, item.bottom);
    } else {
      area.left = std::max(area.left, item.left);
      area.right = std::min(area.right, item.right);
    }
    ++index;
  }
  index = 0;
  for (RPanel* panel : GetPanelCollection()) {
    panel->CalculateLayout(printer, Intersection(third(index), area), third(index));
    panel->PlaceBorder();
    panel->PlaceBackdrop();
    ++index;
  }
  SetPaperSupported(printer->IsPaperSupported(GetPaperSize()));
}

void RTrifoldCardPanel::CalculateLayout(RPrinter*, const RIntRect& panelRect, const RIntRect& fitRect) {
  const RRealSize bleed = GetProject()->GetProjInfo().fBleed;
  int32_t bx = InchesToLocalUnitsRounded(bleed.width), by = InchesToLocalUnitsRounded(bleed.height);
  // The bleed is given for the upright sheet, so its two lengths change places on a wide one.
  if (GetProject()->GetOrientation() == 1) std::swap(bx, by);
  RIntRect panel = panelRect;
  switch (GetProject()->GetPanelIndex(this) % kThirds) {
    case 0:
      panel.right -= bx;
      panel.bottom -= by;
      break;
    case 1:
      panel.left += bx;
      panel.top += by;
      break;
    default:
      break;
  }
  SetLayoutRect(panel);
  SetPrintableRect(fitRect);
  RIntRectList fit(64);
  fit.InsertAtEnd(panel);
  CalculateScale(GetAspectRatio(), panel, panel, fit);
  RIntRect placed = GetPanelRect(true);
  placed.CenterInRect(panel);
  // The list must hold at least one position before the first is written.
  RIntPointList& positions = GetMutableItemPositions();
  while (positions.Count() < std::max<int32_t>(GetMaxItemCount(), 1)) positions.InsertAtEnd(RIntPoint(0, 0));
  *positions.GetAt(0) = RIntPoint(placed.left, placed.top);
  // Item position 0 keeps the place on the sheet; the frame and printable rectangles are moved so
  // that the printable one, grown by the bleed, starts at 0, 0. With printable left 300, bleed 10
  // and the panel at 320, the shift is -290 and the frame starts at 30.
  RIntRect printable = GetPrintableRect();
  printable = RIntRect(printable.left - bx, printable.top - by, printable.right + bx, printable.bottom + by);
  const RIntPoint shift(-printable.left, -printable.top);
  placed.Offset(shift);
  printable.Offset(shift);
  SetFrameRect(placed);
  SetPrintableRect(printable);
}
