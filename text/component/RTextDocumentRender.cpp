// Drawing a text block and repainting what an edit damaged.
#include <algorithm>
#include <cmath>
#include <memory>

#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "ROffscreenDrawingSurface.h"
#include "RPrinterDrawingSurface.h"
#include "RQuarrowDrawContext.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextHost.h"
#include "RTextView.h"
#include "TextGlobals.h"
#include "win/gdi.h"

namespace {

// The side of a scroll arrow's square as a share of the block's shorter side, about one twelfth.
constexpr float kArrowFraction = 0.083333336f;

// Rounds outward, so that a device pixel the rectangle only partly covers still counts: edges at
// 10.2 and 20.1 become 10 and 21. The bounding rectangle is taken after the transform, so a
// rotated block gives the upright box around it.
RIntRect DeviceBounds(const RRealRect& rect, const R2dTransform& transform) {
  const RRealRect r = (RRealVectorRect(rect) * transform).GetBoundingRect();
  return RIntRect(static_cast<int32_t>(std::floor(r.left)), static_cast<int32_t>(std::floor(r.top)),
                  static_cast<int32_t>(std::ceil(r.right)), static_cast<int32_t>(std::ceil(r.bottom)));
}

// A length of device units in local units along x and y.
RRealSize DeviceUnits(const R2dTransform& transform, float units) {
  // Maps the origin and one point along each axis back to local units and measures the distances.
  // Subtracting the mapped origin cancels any translation, and hypot keeps the lengths right under
  // rotation. At a scale of 2, two device units come back as 1 by 1.
  const R2dTransform inverse = transform.GetInverse();
  float x0 = 0, y0 = 0, x1 = units, y1 = 0, x2 = 0, y2 = units;
  inverse.Transform(x0, y0);
  inverse.Transform(x1, y1);
  inverse.Transform(x2, y2);
  return RRealSize(std::hypot(x1 - x0, y1 - y0), std::hypot(x2 - x0, y2 - y0));
}

// A colour can be set and still be transparent; callers treat that the same as having no colour.
bool Present(const RColor& colour) { return colour.GetColorType() != RColor::kTransparent; }

RSolidColor BackgroundOf(RTextView& view) {
  if (view.HasBackgroundColor()) return view.GetBackgroundColor().GetSolidColor();
  return RSolidColor(static_cast<COLORREF>(GetSysColor(COLOR_WINDOW)));
}

// Pen, fill and tint of a surface, put back when the scope ends.
class SurfaceState {
 public:
  explicit SurfaceState(RDrawingSurface& surface)
      : fSurface(surface), fPen(surface.GetPenColor()), fFill(surface.GetFillColor()), fTint(surface.GetTint()) {}
  // Runs on both ways out of RenderText, the early return for printing included, so the caller
  // gets its surface back without the block's colours or tint.
  ~SurfaceState() {
    fSurface.SetPenColor(fPen);
    fSurface.SetFillColor(fFill);
    fSurface.SetTint(fTint);
  }

 private:
  RDrawingSurface& fSurface;
  RColor fPen;
  RColor fFill;
  YTint fTint;
};

scRect EngineClip(const RIntRect& clip, const R2dTransform& transform) {
  const RRealRect r = (RRealVectorRect(RRealRect(static_cast<float>(clip.left), static_cast<float>(clip.top),
                                                 static_cast<float>(clip.right), static_cast<float>(clip.bottom))) *
                       transform.GetInverse())
                          .GetBoundingRect();
  return scRect(static_cast<int32_t>(std::floor(r.left)), static_cast<int32_t>(std::floor(r.top)),
                static_cast<int32_t>(std::ceil(r.right)), static_cast<int32_t>(std::ceil(r.bottom)));
}

}  // namespace

void RTextDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                           const RRealSize&) {
  RLock lock(gEngineLock);
  RTextView* view = GetTextView();
  if (!view || !view->GetColumn()) return;
  const RRealSize size = view->GetReferenceSize();
  const RIntRect viewRect = DeviceBounds(RRealRect(0, 0, size.width, size.height), transform);
  RIntRect area = viewRect;
  // From here on the area is the part of the block that lies inside the clip. Where they do not
  // meet there is nothing to draw, and the text is not locked.
  area.IntersectRect(viewRect, clip);
  if (area.IsEmpty()) return;

  bool clipToView = false;
  if (auto* printer = dynamic_cast<RPrinterDrawingSurface*>(&surface);
      printer && surface.IsPrinting() && !printer->fIsPostScript) {
    // True when the clip cut something off the block on at least one side, which means text could
    // run outside the area. It is worked out only for a printer surface that is printing and is
    // not PostScript; elsewhere it stays false.
    clipToView = std::abs(viewRect.left - area.left) > 0.01 || std::abs(viewRect.top - area.top) > 0.01 ||
                 std::abs(viewRect.right - area.right) > 0.01 || std::abs(viewRect.bottom - area.bottom) > 0.01;
  }

  // Holds the text object for the whole drawing. ResetText does not replace an object that is
  // locked.
  RDataObjectLock data(*m_pText);
  R2dTransform textTransform = transform;
  // Text scrolls on screen but is printed from its top. With a scroll of 30, a line at y 30 lands
  // on the block's upper edge. RenderText takes the same offset out again for whatever belongs to
  // the block and not to the text.
  if (!surface.IsPrinting()) textTransform.PreTranslate(0, -view->GetScrollOffset().y);
  RQuarrowDrawContext context(&surface, view, &GetFontList(), textTransform, area, clipToView);
  context.SetBackground(BackgroundOf(*view));
  RenderText(context, area, view->GetColumn());
  // Comes after the text, so the highlight is laid over glyphs and background that are already
  // drawn.
  if (IsActive()) RenderHighlight(context);
}

void RTextDocument::RenderHighlight(RQuarrowDrawContext& context) {
  RTextView* view = context.GetView();
  if (!view || !GetSelection()) return;
  // The view points at the caller's context only while the engine walks the rectangles. The status
  // is held until the pointer is cleared, so a failure cannot leave the view with a context that
  // ends with Render.
  view->SetDrawContext(&context);
  HostDrawContextRef reference;
  reference.context = &context;
  const int32_t status = SCSelectionIterateRects(GetSelection(), HostHighlight, &reference);
  view->SetDrawContext(nullptr);
  ConvertEngineStatus(status);
}

void RTextDocument::RenderText(RQuarrowDrawContext& context, const RIntRect& clip, scColumn* column) {
  RDrawingSurface& surface = *context.GetSurface();
  RTextView& view = *context.GetView();
  SurfaceState state(surface);
  if (GetTint() != kNoTint) surface.SetTint(static_cast<YTint>(GetTint()));
  const bool printing = surface.IsPrinting();
  const RRealSize size = view.GetReferenceSize();
  R2dTransform block = context.GetTransform();
  // Cancels the scroll that Render put into the context's transform. Background, frame, arrows and
  // placeholder use this one and stay still, while the text uses the context's own transform and
  // moves.
  if (!printing) block.PreTranslate(0, view.GetScrollOffset().y);

  // An active block is first wiped over the whole clip, since the block may have no background of
  // its own to cover what was drawn before. An inactive one leaves what lies beneath it visible.
  if (!printing && IsActive()) {
    surface.SetFillColor(RColor(BackgroundOf(view)));
    surface.FillRectangle(clip);
  }

  RColor background, frame;
  const bool hasBackground = view.GetBlockBackground(background) && Present(background);
  const bool hasFrame = view.GetBlockFrameColor(frame) && Present(frame);
  if (hasBackground || hasFrame) {
    // Keeps fill and frame two device units inside the block at any zoom. At a scale of 2 the
    // inset is 1 local unit, so a width of 100 is drawn from 1 to 99.
    const RRealSize inset = DeviceUnits(block, 2);
    const RRealRect rect(inset.width, inset.height, size.width - inset.width, size.height - inset.height);
    if (const RPath* outline = view.GetOutlineShape()) {
      const R2dTransform shape = view.GetShapeTransform(block, size);
      if (hasBackground && hasFrame)
        outline->Render(surface, shape, clip, kFilledAndStroked, frame, 1, background);
      else if (hasBackground)
        outline->Render(surface, shape, clip, kFilled, background, 1, background);
      else
        outline->Render(surface, shape, clip, kStroked, frame, 1, frame);
    } else {
      if (hasBackground) {
        surface.SetFillColor(background);
        surface.FillRectangle(rect, block);
      }
      if (hasFrame) {
        surface.SetPenColor(frame);
        surface.FrameRectangle(rect, block);
      }
    }
  }

  if (m_fMoreTextArrows && IsActive() && view.IsScrollMode()) DrawMoreTextArrows(surface, block, view);

  HostDrawContextRef reference;
  reference.context = &context;
  // Uses the context's scrolled transform and not the block's, because the engine counts from the
  // top of the text. At scale 1 with a scroll of 30, a device clip from 0 to 100 becomes 30 to
  // 130.
  const scRect engineClip = EngineClip(clip, context.GetTransform());
  if (printing) {
    // Printed for an address-list entry, the fields show the entry's values.
    view.SetPrintingMode(true);
    // Turned on only if the view has a merge entry; otherwise the fields are printed as they
    // stand.
    view.SetMergePreview(view.GetMergeEntry() != nullptr);
    // Both flags must be set before this, so that lines are broken for the printed content. The
    // second recompose comes after they are cleared and brings the layout for the screen back. The
    // draw status waits until then, so that a failed draw does not skip the restoring.
    SCColumnRecompose(column, nullptr);
    const int32_t drawn = SCColumnDraw(column, engineClip, &reference);
    view.SetMergePreview(false);
    view.SetPrintingMode(false);
    SCColumnRecompose(column, nullptr);
    ConvertEngineStatus(drawn);
    return;
  }
  ConvertEngineStatus(SCColumnDraw(column, engineClip, &reference));

  // Screen-only: never on a panel printed as one bitmap.
  if (!surface.GetFullPanelBitmapPrintingMode()) DrawPlaceholder(surface, block, view, clip);

  if (IsActive()) {
    // The avoidance paths are in the same coordinates as the view's bounding rectangle. Moving its
    // top left corner to zero makes them relative to the block before the block's transform is
    // applied.
    const RRealPoint origin = view.GetBoundingRect().GetBoundingRect().GetTopLeft();
    for (RPath* path : view.GetAvoidancePaths()) {
      R2dTransform at = R2dTransform::Translation(-origin.x, -origin.y);
      at.PostMultiply(block);
      path->Render(surface, at, clip, kStroked, RColor(RSolidColor(kDarkGray)), 1, RColor(RSolidColor(kDarkGray)));
    }
  }
}

void RTextDocument::DrawMoreTextArrows(RDrawingSurface& surface, const R2dTransform& transform, RTextView& view) {
  const RRealSize size = view.GetReferenceSize();
  const float arrow = std::trunc(std::min(size.width, size.height) * kArrowFraction);
  // Truncation gives 0 when the shorter side is under 12 units, and such a block gets no arrows. A
  // block of 200 by 100 gives 8.33, so squares of 8.
  if (arrow <= 0) return;
  const float scroll = view.GetScrollOffset().y;
  const bool upper = scroll > 0;
  // With a height of 100 and a text of 250, a scroll of 50 shows both arrows. At 150 the sum
  // reaches 250, nothing is left below, and only the upper one remains.
  const bool lower = scroll + size.height < static_cast<float>(view.GetTextHeight());
  RPath* path = RTextApplication::GetApplication().GetScrollArrowPath();
  auto square = [&](float top, bool flip) {
    const RRealRect box(size.width - arrow, top, size.width, top + arrow);
    surface.SetFillColor(RColor(RSolidColor(kYellow)));
    surface.FillRectangle(box, transform);
    // Without a path, or with one that has no extent to scale by, the yellow square alone marks
    // the hidden text.
    if (!path) return;
    const RRealSize pathSize = path->GetPathSize();
    if (pathSize.width <= 0 || pathSize.height <= 0) return;
    R2dTransform at = R2dTransform::Scaling(arrow / pathSize.width, arrow / pathSize.height);
    // One path serves both directions. The mirroring about the middle of the square has to come
    // after scaling and before the move to the box, while the square still starts at zero.
    if (flip) at.PostScaleAboutPoint(0, arrow / 2, 1, -1);
    at.PostTranslate(box.left, box.top);
    at.PostMultiply(transform);
    const RColor black{RSolidColor(kBlack)};
    path->Render(surface, at, RIntRect(-32000, -32000, 32000, 32000), kFilled, black, 1, black);
  };
  if (upper) square(0, true);
  if (lower) square(size.height - arrow, false);
}

void RTextDocument::DrawPlaceholder(RDrawingSurface& surface, const R2dTransform& transform, RTextView& view,
                                    const RIntRect& clip) {
  RColor background, frame;
  const bool coloured = (view.GetBlockBackground(background) && Present(background)) ||
                        (view.GetBlockFrameColor(frame) && Present(frame));
  const bool active = IsActive();
  const bool draw = !coloured && (active || (m_fEmptyFrame && SCColumnIsEmpty(view.GetColumn()) == 1));
  if (!draw) return;
  const RColor fill{RSolidColor(kLightGray)};
  const RColor pen{RSolidColor(kGray)};
  const RRealSize size = view.GetReferenceSize();
  if (const RPath* outline = view.GetOutlineShape()) {
    outline->Render(surface, view.GetShapeTransform(transform, size), clip, active ? kStroked : kFilled, pen, 1, fill);
    return;
  }
  surface.SetPenColor(pen);
  surface.SetFillColor(fill);
  if (active) {
    const RRealSize inset = DeviceUnits(transform, 1);
    surface.FrameRectangle(RRealRect(inset.width, inset.height, size.width - inset.width, size.height - inset.height),
                           transform);
  } else {
    surface.FillRectangle(RRealRect(0, 0, size.width, size.height), transform);
  }
}

void RTextDocument::ApplyDamage(scRedispList* damage) {
  RLock lock(gEngineLock);
  // The damage list describes the view being edited. For an inactive block it is not consulted,
  // and the views are invalidated whole.
  if (!IsActive()) {
    InvalidateAllViews(false);
    return;
  }
  RTextView* view = GetTextView();
  if (!view || !damage || damage->GetNumItems() == 0) return;
  const scRedispEntry entry = damage->GetEntry(0);
  // Overflow is brought up to date before any rectangle is used; when this returns true, the
  // separate areas below are not invalidated.
  if (view->UpdateOverflow(entry.moreText != 0)) return;
  const float scroll = view->GetScrollOffset().y;
  auto invalidate = [&](const scRect& r) {
    // Damage is measured from the top of the text and the view from its visible edge, so the
    // scroll is taken off: a top of 80 with a scroll of 30 becomes 50.
    view->InvalidateVectorRect(
        RRealVectorRect(RRealRect(static_cast<float>(r.left), r.top - scroll, static_cast<float>(r.right), r.bottom - scroll)),
        true);
  };
  if (entry.eraseFlag) invalidate(entry.eraseArea);
  if (entry.repaintFlag) invalidate(entry.repaintArea);
  if (entry.lineFlag) invalidate(entry.lineDamage.extents);
}
