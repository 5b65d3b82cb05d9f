/*
 * Draws label panels as circles. The project creates a panel, the panel creates its own view, and
 * the two share the drawing: on screen the view has its parent's background drawn, asks the panel
 * for the paper and its shadow, then adds the round background, while the panel also draws the
 * outline. The ellipses drawn here are fitted to rectangles already put through the transform.
 */
#include "RRoundLabelProject.h"

#include <algorithm>

#include "GeometryUnits.h"
#include "R2dTransform.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RSolidColor.h"
#include "win/gdi.h"

namespace {

// In local units and added before the transform, so the shadow's distance scales with the zoom.
constexpr int32_t kShadowOffset = 108;
// An index for GetSysColor, like the next one, so the paper follows the Windows colour scheme.
constexpr int kPaperFrameSystemColor = 21;
constexpr int kPaperSystemColor = 5;
constexpr float kInscribedSquare = 0.7071f;

}  // namespace

RPanel* RRoundLabelProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RRoundLabelPanel(index, printer, this, GetDocument(), loading);
}

RRoundLabelPanel::RRoundLabelPanel(uint16_t index, RPrinter*, RProject* project, RProjectDocument* document, bool)
    : RLabelPanel(project) {
  RDocument* frameworkDocument = document->GetRDocument();
  // The first view of the document becomes the parent; without a document or a view it is null,
  // which RenderSurfaceAdornments checks for.
  RView* parent = frameworkDocument != nullptr && frameworkDocument->GetNumViews() > 0
                      ? *frameworkDocument->GetViewCollectionStart()
                      : nullptr;
  m_pRoundView = new RRoundPanelView(this, frameworkDocument, parent);
  SetPanelView(m_pRoundView);
  const RProjInfo& record = project->GetProjInfo();
  if (record.HasPaneBleed())
    m_pRoundView->SetPaneBleed(RRealSize(static_cast<float>(InchesToLocalUnitsRounded(2 * record.fBleed.width)),
                                         static_cast<float>(InchesToLocalUnitsRounded(2 * record.fBleed.height))));
  Initialize(index);
}

void RRoundLabelPanel::RenderPaper(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  RIntRect paper = GetPrintableRect();
  // Moves the paper into the frame's coordinates: a printable rectangle at left 100 in a frame at
  // left 120 starts at -20.
  paper.Offset(RIntPoint(-GetFrameRect().left, -GetFrameRect().top));
  const RIntRect device = paper * transform;
  // Grown after the transform, so the margin is one device pixel at every zoom.
  const RIntRect framed(device.left - 1, device.top - 1, device.right + 1, device.bottom + 1);
  surface.SetPenColor(RColor(RSolidColor(static_cast<COLORREF>(GetSysColor(kPaperFrameSystemColor)))));
  surface.SetForegroundMode(kNormal);
  surface.SetPenWidth(1);
  surface.SetPenStyle(kInsideFramePen);
  RIntRect shadow = paper;
  shadow.Offset(RIntPoint(kShadowOffset, kShadowOffset));
  surface.SetFillColor(RColor(RSolidColor(101, 114, 97)));
  // The shadow comes first, so that the paper covers all of it but the offset edge.
  surface.FillEllipse(shadow * transform);
  surface.SetFillColor(RColor(RSolidColor(static_cast<COLORREF>(GetSysColor(kPaperSystemColor)))));
  surface.FillEllipse(framed);
  surface.FrameEllipse(framed);
}

void RRoundLabelPanel::RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  if (surface.IsPrinting()) return;
  SetupGuidePen(surface);
  // Inside the frame's pixels, as the rectangular outline: a print clips each panel to them.
  const RIntRect device = RIntRect(0, 0, GetFrameRect().Width(), GetFrameRect().Height()) * transform;
  // A transform may mirror an axis, so the edges are sorted before the far ones are pulled in.
  const int32_t left = std::min(device.left, device.right), right = std::max(device.left, device.right);
  const int32_t top = std::min(device.top, device.bottom), bottom = std::max(device.top, device.bottom);
  // A width of 0 to 200 becomes 0 to 199; the inner max keeps an empty rectangle from turning
  // inside out.
  surface.FrameEllipse(RIntRect(left, top, std::max(left, right - 1), std::max(top, bottom - 1)));
}

void RRoundPanelView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RenderRoundBackground(surface, transform, rect);
}

void RRoundPanelView::RenderSurfaceAdornments(RComponentView*, RDrawingSurface& surface,
                                              const R2dTransform& transform, const RIntRect& rect) {
  // On paper the page is the ground: neither the window's desk nor the drawn paper.
  if (!surface.IsPrinting()) {
    if (RView* parent = GetParentView()) parent->RenderBackground(surface, transform, rect);
    GetPanel()->RenderPaper(surface, transform, rect);
  }
  RenderRoundBackground(surface, transform, rect);
}

// The square's side is the diameter divided by the square root of 2: a panel of 1000 gives a side
// of 707.1 with its corner at 146.45. Right and bottom stand in for width and height, which
// requires a panel rectangle that starts at 0, 0. A panel that is not square is offered whole.
RRealRect RRoundPanelView::GetUseableArea(bool wholePanel) const {
  const RRealRect panel(GetPanel()->GetScaledPanelRect());
  if (wholePanel || panel.right != panel.bottom) return panel;
  const float side = panel.right * kInscribedSquare;
  const float corner = (panel.right - side) * 0.5f;
  return RRealRect(corner, corner, corner + side, corner + side);
}

RRealSize RRoundPanelView::GetUseableSize() const {
  const RRealRect area = GetUseableArea(false);
  return RRealSize(area.Width(), area.Height());
}
