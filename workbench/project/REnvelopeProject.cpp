/*
 * Lays out, previews and draws a single envelope face. The project keeps a switch between feed and
 * preview layout, and changing it runs PrinterChanged so that the panel is laid out afresh.
 * CalculateLayout sizes the envelope from the record, has it placed for the feed position, then
 * works out scale, item position and frame. Rendering reads the same switch: a preview is scaled
 * into the printable area, while the flap outline needs the feed layout.
 */
#include "REnvelopeProject.h"

#include <cmath>

#include "EnvelopeFeed.h"
#include "GeometryUnits.h"
#include "R2dTransform.h"
#include "RDrawingSurface.h"
#include "RPrinter.h"
#include "RProjectDocument.h"
#include "RProjectPrintPrefs.h"
#include "RSolidColor.h"

namespace {

// The allowance and the three flap lengths serve both PlaceForFeedPosition, which keeps that much
// room free on the sheet, and RenderOutlineOnScreen, which draws the flaps, so a change here moves
// both together.
constexpr int32_t kOutlineAllowance = 45;
constexpr int32_t kFlapNarrowing = 90;
constexpr int32_t kSideFlapShortening = 180;
constexpr float kSideFlap = 1260.0f;
constexpr float kTopFlap = 3060.0f;
constexpr float kBottomFlap = 4140.0f;
constexpr int32_t kPrintableInset = 720;
constexpr int32_t kOutlineFeed = 6;

// A half turn leaves width and height as they were, so angles near 180 count as unturned just like
// those near 0.
bool IsTurned(float angle) {
  return !AreFloatsEqual(angle, 0.0f, 0.01f) && !AreFloatsEqual(angle, 180.0f, 0.01f);
}

RIntRect Swapped(const RIntRect& rect) { return RIntRect(rect.top, rect.left, rect.bottom, rect.right); }

RIntRect CentredAndCut(RIntRect rect, const RIntRect& area) {
  rect.CenterInRect(area);
  RIntRect cut;
  cut.IntersectRect(rect, area);
  return cut;
}

RIntPoint Mapped(int32_t x, int32_t y, const R2dTransform& transform) {
  const RRealPoint point = RRealPoint(static_cast<float>(x), static_cast<float>(y)) * transform;
  return RIntPoint(RoundToLong(point.x), RoundToLong(point.y));
}

}  // namespace

RPanel* REnvelopeProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new REnvelopePanel(index, printer, this, GetDocument(), loading);
}

RBitmapImage* REnvelopeProject::CreatePreviewBitmap(const RIntSize& size, const RColor& fill, int bitDepth) {
  SetEnvelopeOption(0);
  RBitmapImage* preview = nullptr;
  // The switch must go back to 1 on a throw too, or later layouts would stay in preview form.
  try {
    preview = RProject::CreatePreviewBitmap(size, fill, bitDepth);
  } catch (...) {
    SetEnvelopeOption(1);
    throw;
  }
  SetEnvelopeOption(1);
  return preview;
}

void REnvelopeProject::SetEnvelopeOption(int32_t option) {
  // Stored before PrinterChanged, because the layout it starts reads the switch through
  // IsFeedLayout.
  m_FeedLayout = option;
  PrinterChanged(GetDocument()->GetPrinter(), 4);
}

bool REnvelopePanel::IsFeedLayout() const {
  const auto* project = dynamic_cast<const REnvelopeProject*>(GetProject());
  return project == nullptr || project->GetEnvelopeOption() != 0;
}

int32_t REnvelopePanel::GetFeedPosition() const {
  const RProjectPrintPrefs* prefs = GetProject()->GetPrintPrefs();
  return prefs != nullptr ? prefs->GetFeedPosition() : -1;
}

RIntRect REnvelopePanel::GetEnvelopeRect() const {
  const RRealSize scale = GetProject()->GetPaperScale(GetProject()->GetPaperSize());
  const RRealSize cell = GetProject()->GetProjInfo().fSheetLayout.fItemCell;
  return RIntRect(0, 0, InchesToLocalUnitsRounded(scale.width * cell.width),
                  InchesToLocalUnitsRounded(scale.height * cell.height));
}

void REnvelopePanel::PlaceForFeedPosition(RPrinter* printer, const RIntRect& paperRect, RIntRect& envelope) {
  const RIntRect unplaced = GetEnvelopeRect();
  // Without print settings the envelope stays at the origin with the record's rotation and
  // alignment, even for a preview.
  if (GetProject()->GetPrintPrefs() == nullptr) return;
  const int32_t paperSize = GetProject()->GetPaperSize();
  const int32_t orientation = GetProject()->GetOrientation() == 1 ? 1 : 0;
  RIntRect templateArea(printer->GetPrintableArea(paperSize, orientation));
  const float sy = GetProject()->GetPaperScale(printer->GetPaperSize()).height;
  // The cut-out template needs flap room around the face: at scale 1 the area loses 4185 on the
  // left, 3105 on the right and 1305 at top and bottom. The height scale serves all four sides.
  templateArea.left += static_cast<int32_t>(std::trunc(kBottomFlap * sy + kOutlineAllowance));
  templateArea.right -= static_cast<int32_t>(std::trunc(kTopFlap * sy + kOutlineAllowance));
  templateArea.top += static_cast<int32_t>(std::trunc(kSideFlap * sy + kOutlineAllowance));
  templateArea.bottom -= static_cast<int32_t>(std::trunc(kSideFlap * sy + kOutlineAllowance));
  float angle = GetRotation();
  int32_t code = GetAlignmentCode();
  envelope::PlaceForFeed(GetFeedPosition(), paperRect, templateArea, envelope, angle, code);
  // A preview discards the placement just made and starts again from the unplaced rectangle.
  if (!IsFeedLayout()) {
    angle = 0.0f;
    code = 4;
    envelope = CentredAndCut(unplaced, RIntRect(printer->GetPrintableArea(paperSize, orientation)));
  }
  SetRotation(angle);
  SetAlignmentCode(code);
}

void REnvelopePanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) {
  const RProjInfo& record = GetProject()->GetProjInfo();
  // Both start from the record on every layout, because PlaceForFeedPosition stores its own
  // results over them and would otherwise build on those of the previous layout.
  SetRotation(record.fPanel0Rotation);
  SetAlignmentCode(record.fAlignmentCode);
  RIntRect envelope = GetEnvelopeRect();
  PlaceForFeedPosition(printer, paperRect, envelope);
  RPanel::CalculateLayout(printer, panelRect, paperRect);
  const RIntRect area(printer->GetAdjustedPrintableArea(GetProject()->GetPaperSize(),
                                                        GetProject()->GetOrientation() == 1 ? 1 : 0));
  // Outside a template feed, the printable area's left and top margins come off both opposite
  // sides, which keeps the fit centred in the envelope.
  RIntRect fit = envelope;
  if (!envelope::IsTemplateFeed(GetFeedPosition()))
    fit = RIntRect(fit.left + area.left, fit.top + area.top, fit.right - area.left, fit.bottom - area.top);
  const bool turned = IsTurned(GetRotation());
  if (turned) {
    // From here the rectangles are in the panel's own unturned axes, so scaling and centring treat
    // both cases alike; the item position is swapped back to paper axes below.
    fit = Swapped(fit);
    envelope = Swapped(envelope);
  }
  if (record.fScaleKind != 0) {
    RIntRectList rects(64);
    rects.InsertAtEnd(fit);
    CalculateScale(GetAspectRatio(), fit, fit, rects);
  }
  const RIntRect scaled = GetPanelRect(true);
  RIntRect frame(0, 0, scaled.Width(), scaled.Height());
  frame.CenterInRect(envelope);
  if (GetItemPositions().Count() == 0) SetItemCount(1);
  SetItemPosition(0, turned ? RIntPoint(frame.top, frame.left) : RIntPoint(frame.left, frame.top));
  RIntRect printable(frame.left + kPrintableInset, frame.top + kPrintableInset, frame.right - kPrintableInset,
                     frame.bottom - kPrintableInset);
  // The printable corner becomes the origin: a 9000 by 6000 frame ends as -720, -720 to 8280, 5280
  // and its printable part as 0, 0 to 7560, 4560.
  const RIntPoint shift(-printable.left, -printable.top);
  frame.Offset(shift);
  printable.Offset(shift);
  SetFrameRect(frame);
  SetPrintableRect(printable);
}

void REnvelopePanel::RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                          const RIntRect& clipRect, int32_t index, RPrinterStatus* status,
                                          bool noClip) {
  R2dTransform copy = transform;
  if (!IsFeedLayout() && printer != nullptr) {
    const RRealRect panel(GetPanelRect(true));
    const RRealRect printable(printer->GetPrintableArea(GetProject()->GetPaperSize(),
                                                        GetProject()->GetOrientation() == 1 ? 1 : 0));
    const RRealRect paper(GetProject()->GetPaperRect());
    // A panel without extent is drawn unscaled.
    if (panel.Width() > 0.0f && panel.Height() > 0.0f) {
      // The smaller ratio lets both sides fit: a panel 8000 by 5000 in an area 6000 by 4000 gives
      // 0.75, not 0.8. The fixed point is the paper centre mirrored in the printable centre, so a
      // paper centre at 5100 and a printable centre at 5000 give 4900.
      const float s = std::min(printable.Width() / panel.Width(), printable.Height() / panel.Height());
      const RRealPoint c1 = printable.GetCenterPoint(), c2 = paper.GetCenterPoint();
      const float x = static_cast<float>(2 * RoundToLong(c1.x) - RoundToLong(c2.x));
      const float y = static_cast<float>(2 * RoundToLong(c1.y) - RoundToLong(c2.y));
      copy.PreScaleAboutPoint(x, y, s, s);
    }
  }
  RPanel::RenderAtItemPosition(surface, copy, printer, clipRect, index, status, noClip);
}

void REnvelopePanel::RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform,
                                           const RIntRect& rect) {
  RPanel::RenderOutlineOnScreen(surface, transform, rect);
  if (!surface.IsPrinting() || !IsFeedLayout() || GetFeedPosition() != kOutlineFeed) return;
  RIntRect a = GetPanelRect(true);
  a = RIntRect(a.left - kOutlineAllowance, a.top - kOutlineAllowance, a.right + kOutlineAllowance,
               a.bottom + kOutlineAllowance);
  const RPrinter* printer = GetProject()->GetDocument()->GetPrinter();
  const RRealSize scale = GetProject()->GetPaperScale(printer->GetPaperSize());
  // One rectangle carries the top and bottom flaps, the other the side flaps. The path runs
  // clockwise from the face's top left corner, touching a face corner between flaps, and the last
  // two lines close it round the left flap.
  const RIntRect b(a.left + kFlapNarrowing, static_cast<int32_t>(std::trunc(a.top - kTopFlap * scale.height)),
                   a.right - kFlapNarrowing, static_cast<int32_t>(std::trunc(kBottomFlap * scale.height + a.bottom)));
  const int32_t side = static_cast<int32_t>(std::trunc(kSideFlap * scale.width));
  const RIntRect c(a.left - side, a.top + kSideFlapShortening, a.right + side, a.bottom - kSideFlapShortening);
  RIntRect clip;
  clip.UnionRect(c, b);
  surface.SetClipRect(clip);
  surface.RestoreDefaults();
  surface.SetForegroundMode(kNormal);
  surface.SetPenStyle(kInsideFramePen);
  surface.SetPenColor(RColor(RSolidColor(kBlack)));
  surface.SetPenWidth(1);
  surface.MoveTo(Mapped(a.left, a.top, transform));
  const RIntPoint path[] = {{b.left, b.top},     {b.right, b.top},     {a.right, a.top},    {c.right, c.top},
                            {c.right, c.bottom}, {a.right, a.bottom},  {b.right, b.bottom}, {b.left, b.bottom},
                            {a.left, a.bottom},  {c.left, c.bottom}};
  for (const RIntPoint& point : path) surface.LineTo(Mapped(point.x, point.y, transform));
  surface.LineTo(RRealPoint(static_cast<float>(c.left), static_cast<float>(c.top)), transform);
  surface.LineTo(RRealPoint(static_cast<float>(a.left), static_cast<float>(a.top)), transform);
}
