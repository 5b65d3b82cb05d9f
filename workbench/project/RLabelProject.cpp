/*
 * Lays out label sheets and draws label and business card panels. The sheet layout in the
 * project's record is the source of the panel count and of each label's rectangle. When the
 * printer changes, the rectangles are worked out for the paper and handed to the panels in order;
 * each panel then centres itself in its own and stores its item position, from which GetItemRect
 * is later answered. Business cards share the oval frame and item rectangle helpers but keep the
 * base layout.
 */
#include "RLabelProject.h"

#include <algorithm>

#include "GeometryUnits.h"
#include "RDrawingSurface.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RProjectDocument.h"
#include "RProjectPrintPrefs.h"

namespace {

// Converts inches to layout units of 1440 to the inch, so 0.5 becomes 720.
int32_t Local(float inches) { return RoundToLong(inches * 1440.0f); }

// Works on a copy because the result is needed in the base class initializer, before a constructor
// body could change anything.
RProjectParams WithOrientation(const RProjectParams& params, bool keepOrientation) {
  RProjectParams copy = params;
  if (!keepOrientation) copy.fOrientation = copy.fOrientation == 0 ? 1 : 0;
  return copy;
}

// The frame of the oval label type is an ellipse.
bool RenderOvalFrame(const RPanel& panel, RDrawingSurface& surface, const R2dTransform& transform,
                     const RIntRect& frame) {
  // False tells the caller that nothing was drawn and the base frame is still due.
  if (panel.GetProject()->GetProjectType() != RLabelProject::kOvalLabelType) return false;
  surface.FrameEllipse(RRealRect(frame), transform);
  return true;
}

RIntRect LabelItemRect(const RPanel& panel, int32_t index) {
  const RIntPointList& positions = panel.GetItemPositions();
  if (index < 0 || index >= positions.Count()) return RIntRect();
  RRealPoint position(*positions.GetAt(index));
  RRealRect size(panel.GetScaledPanelRect());
  const RPanelView* view = panel.GetPanelView();
  if (view != nullptr && view->HasPaneBleed()) {
    const RRealSize bleed = view->GetPaneBleed();
    size.Inflate(bleed);
    // The origin moves back by the bleed as the size grows, so the bleed lies around the panel and
    // not just to its right and below.
    position = RRealPoint(position.x - bleed.width, position.y - bleed.height);
  }
  return RIntRect(RoundToLong(position.x), RoundToLong(position.y), RoundToLong(position.x + size.Width()),
                  RoundToLong(position.y + size.Height()));
}

// The record of a sheet of one panel per label.
void OnePanelPerLabel(RProjInfo& info) {
  const RSheetLayout& sheet = info.fSheetLayout;
  // Negative counts become 0 and the product is taken in 64 bits so it cannot overflow. A grid of
  // 3 by 10 gives 30 panels, an empty one still gives 1, and 65535 is the most the 16-bit fields
  // hold.
  const int64_t labels = static_cast<int64_t>(std::max(sheet.fColumns, 0)) * std::max(sheet.fRows, 0);
  info.fPanelCount = info.fFirstPassPanelCount = static_cast<uint16_t>(std::clamp<int64_t>(labels, 1, 0xFFFF));
  info.fMaxItemCount = 1;
}

}  // namespace

RLabelProject::RLabelProject(RProjectDocument* document, const RProjectParams& params) : RProject(document, params) {
  // The record is adjusted here as well as in SetProjInfo, so the counts fit the grid from
  // construction on.
  OnePanelPerLabel(GetProjInfo());
  if (GetProjectType() != kOvalLabelType) return;
  RSheetLayout& sheet = GetProjInfo().fSheetLayout;
  sheet.fFirstGuide = RRealRect(0.01f, 0.01f, 4.5f, 4.5f);
  // Both guides share the centre 2.255, 2.255: (0.01 + 4.5) / 2 and (1.446 + 3.064) / 2.
  sheet.fSecondGuide = RRealRect(1.446f, 1.446f, 3.064f, 3.064f);
}

RPanel* RLabelProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RLabelPanel(index, printer, this, GetDocument(), loading);
}

void RLabelProject::CalculateItemRects(const RIntRect&, int32_t panelCount, bool, RIntRectList& rects) {
  while (rects.Count() < panelCount) rects.InsertAtEnd(RIntRect());
  const RSheetLayout& sheet = GetProjInfo().fSheetLayout;
  const int64_t labels = static_cast<int64_t>(std::max(sheet.fRows, 0)) * std::max(sheet.fColumns, 0);
  // Neither the grid nor the list may be overrun: 30 labels and 12 entries write 12, while 40
  // entries leave the last 10 unchanged.
  const int32_t written = static_cast<int32_t>(std::min<int64_t>(labels, rects.Count()));
  for (int32_t entry = 0; entry < written; ++entry) *rects.GetAt(entry) = GetLabelRect(entry);
}

RIntRect RLabelProject::GetLabelRect(int32_t index) const {
  const RSheetLayout& sheet = GetProjInfo().fSheetLayout;
  // The column check must come before the division, which would fail on zero.
  if (index < 0 || sheet.fColumns <= 0 || index / sheet.fColumns >= sheet.fRows) return RIntRect();
  // With 3 columns, index 7 lies in row 2, column 1, both counted from 0.
  const int32_t row = index / sheet.fColumns, column = index % sheet.fColumns;
  const int32_t width = Local(sheet.fItemSize.width), height = Local(sheet.fItemSize.height);
  // The pitch is rounded before it is multiplied, so neighbouring labels are the same whole number
  // of units apart across the sheet.
  const int32_t left = Local(sheet.fFirstItemOffset.x) + column * Local(sheet.fItemPitch.width);
  const int32_t top = Local(sheet.fFirstItemOffset.y) + row * Local(sheet.fItemPitch.height);
  return RIntRect(left, top, left + width, top + height);
}

int32_t RLabelProject::ChooseFreeLabelsIfNone() {
  int32_t chosen = 0;
  for (RPanel* panel : GetPanelCollection())
    for (const RIInfo& item : panel->GetItemInfoArray()) chosen += item.IsSelected() ? 1 : 0;
  // An existing choice is kept as it is; labels are chosen below just when none was.
  if (chosen > 0) return chosen;
  for (RPanel* panel : GetPanelCollection())
    for (RIInfo& item : panel->GetItemInfoArray()) {
      // Used and unavailable labels are passed over, so the result is 0 when the sheet has no free
      // label.
      if (!item.IsAvailable() || item.IsUsed()) continue;
      item.fState = RIInfo::kChosen;
      ++chosen;
    }
  return chosen;
}

RRealSize RLabelProject::GetScaledPanelSize(int32_t, int32_t paperSize) const {
  return RProject::GetScaledPanelSize(0, paperSize);
}

// Changes a copy before the base class stores it, so a new record cannot bring back other panel or
// item counts.
void RLabelProject::SetProjInfo(const RProjInfo& info) {
  RProjInfo labels = info;
  OnePanelPerLabel(labels);
  RProject::SetProjInfo(labels);
}

void RLabelProject::PrinterChanged(RPrinter* printer, int32_t) {
  const RIntRect paper(printer->CalcPaperRect(GetPaperSize(), GetOrientation() == 1));
  SetPaperRect(paper);
  RIntRectList rects(64);
  CalculateItemRects(paper, GetPanelCount(), GetOrientation() == 1, rects);
  int32_t index = 0;
  for (RPanel* panel : GetPanelCollection()) {
    // Rectangles are matched to panels by position. The list has at least GetPanelCount() entries,
    // so the collection must not hold more panels than that.
    panel->CalculateLayout(printer, *rects.GetAt(index++), paper);
    panel->UpdateView();
  }
  SetPaperSupported(printer->IsPaperSupported(GetPaperSize()));
  if (RProjectPrintPrefs* prefs = GetPrintPrefs()) {
    prefs->SetPrinter(GetDocument()->GetPrinter());
    prefs->OnPrinterChanged(printer, 4);
  }
}

void RLabelPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame) {
  if (!RenderOvalFrame(*this, surface, transform, frame)) RPanel::RenderFrame(surface, transform, frame);
}

void RLabelPanel::CalculateLayout(RPrinter*, const RIntRect& panelRect, const RIntRect&) {
  const RRealSize bleed = GetProject()->GetProjInfo().fBleed;
  int32_t insetX = Local(bleed.width), insetY = Local(bleed.height);
  // The bleed is stored for orientation 0, so its two sides change places in orientation 1.
  if (GetProject()->GetOrientation() == 1) std::swap(insetX, insetY);
  SetLayoutRect(panelRect);
  SetPrintableRect(panelRect);
  RIntRectList fit(64);
  fit.InsertAtEnd(panelRect);
  CalculateScale(GetAspectRatio(), panelRect, panelRect, fit);
  RIntRect placed = GetPanelRect(true);
  placed.CenterInRect(panelRect);
  RIntPointList& positions = GetMutableItemPositions();
  positions.Empty();
  // At least one position is made, because entry 0 is written next whatever the item count.
  for (int32_t i = 0; i < std::max<int32_t>(GetMaxItemCount(), 1); ++i) positions.InsertAtEnd(RIntPoint(0, 0));
  *positions.GetAt(0) = RIntPoint(placed.left, placed.top);
  RIntRect printable(panelRect.left - insetX, panelRect.top - insetY, panelRect.right + insetX,
                     panelRect.bottom + insetY);
  // The item position above stays in paper coordinates, while the frame and printable area are
  // moved so that the printable area starts at 0, 0. With a label at 1440 and an inset of 180,
  // printable.left is 1260; after the shift it is 0, and a panel that fills its label starts at
  // 180.
  const RIntPoint shift(-printable.left, -printable.top);
  placed.Offset(shift);
  printable.Offset(shift);
  SetFrameRect(placed);
  SetPrintableRect(printable);
  SetItemCount(1);
}

RIntRect RLabelPanel::GetItemRect(int32_t index) const { return LabelItemRect(*this, index); }

RBusinessCardProject::RBusinessCardProject(RProjectDocument* document, const RProjectParams& params,
                                           bool keepOrientation)
    : RProject(document, WithOrientation(params, keepOrientation)) {}

std::vector<RCutGuide> RBusinessCardProject::GetPrintGuides(const RPanel& panel, RPrinter*) const {
  if (!PrintsGuides()) return {};
  const RSheetLayout& sheet = GetProjInfo().fSheetLayout;
  // The cast is there to call GetItemInfoArray on a panel received as const. The grid size tells
  // the guide computation how the items are arranged in columns and rows.
  return ComputeCutGuides(const_cast<RPanel&>(panel).GetItemInfoArray(), RIntSize(sheet.fColumns, sheet.fRows));
}

RPanel* RBusinessCardProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RBusinessCardPanel(index, printer, this, GetDocument(), loading);
}

void RBusinessCardPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame) {
  if (!RenderOvalFrame(*this, surface, transform, frame)) RPanel::RenderFrame(surface, transform, frame);
}

RIntRect RBusinessCardPanel::GetItemRect(int32_t index) const { return LabelItemRect(*this, index); }
