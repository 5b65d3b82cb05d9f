/*
 * Works out where a folded card's panels may print, how large they are drawn and which extra
 * copies go on the sheet. The project calls PlacePanelRect and GetBorderInsetRect to shape the
 * rectangles and then CalculateLayout with the result. RenderAtItemPosition draws the panel once
 * and hands over to RenderSecondCopy, which repeats it at an offset where the card type calls for
 * that. Subclasses change the printable area, border insets, frame and mini-fold placement within
 * that flow. Record sizes are in inches and are converted to local units before use.
 */
#include "RGreetingCardPanel.h"

#include <cmath>
#include <initializer_list>

#include "GeometryUnits.h"
#include "R2dTransform.h"
#include "RDrawingSurface.h"
#include "RGreetingCardProject.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RSolidColor.h"

namespace {

constexpr int32_t kExtraBorderInset = 144;
constexpr float kSquareTolerance = 0.01f;

int32_t Local(float inches) { return InchesToLocalUnitsRounded(inches); }

RRealRect Transposed(const RRealRect& rect) { return RRealRect(rect.top, rect.left, rect.bottom, rect.right); }

// A square within the tolerance counts as wide, so the special card area is transposed for it too.
bool IsWideOrSquare(const RRealRect& rect) {
  return rect.Width() > rect.Height() || std::fabs(rect.Width() - rect.Height()) < kSquareTolerance;
}

RRealRect Intersection(const RRealRect& a, const RRealRect& b) {
  RRealRect result;
  result.IntersectRect(a, b);
  return result;
}

void Shrink(RIntRect& rect, int32_t amount) {
  rect = RIntRect(rect.left + amount, rect.top + amount, rect.right - amount, rect.bottom - amount);
}

RIntPoint Mapped(const RIntPoint& point, const R2dTransform& transform) {
  const RRealPoint mapped = RRealPoint(static_cast<float>(point.x), static_cast<float>(point.y)) * transform;
  return RIntPoint(RoundToLong(mapped.x), RoundToLong(mapped.y));
}

}  // namespace

int32_t RGreetingCardPanel::GetIndex() const { return GetProject()->GetPanelIndex(this); }
int32_t RGreetingCardPanel::GetType() const { return GetProject()->GetProjectType(); }
int32_t RGreetingCardPanel::GetOrientation() const { return GetProject()->GetOrientation(); }

RRealRect RGreetingCardPanel::GetCardArea() const {
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  const float left = static_cast<float>(Local(sheet.fFirstItemOffset.x));
  const float top = static_cast<float>(Local(sheet.fFirstItemOffset.y));
  return RRealRect(left, top, left + static_cast<float>(Local(sheet.fItemCell.width)),
                   top + static_cast<float>(Local(sheet.fItemCell.height)));
}

bool RGreetingCardPanel::HasSecondCopy() const {
  const int32_t type = GetType();
  return greeting_card::IsDoubledStepType(type) || (type >= 15 && type <= 18 && GetProject()->GetPaperSize() == 3);
}

bool RGreetingCardPanel::HasFoldLine() const { return greeting_card::IsFoldLineType(GetType()) && GetIndex() == 2; }

bool RGreetingCardPanel::IsSpecialCardType() const { return greeting_card::IsSpecialCardType(GetType()); }

RRealRect RGreetingCardPanel::GetPrintableArea(RPrinter* printer) const {
  const RRealRect area = RPanel::GetPrintableArea(printer);
  if (!IsSpecialCardType()) return area;
  RRealRect card = GetCardArea();
  // The card rectangle is turned to match a wide area: 300, 200 to 4300, 6200 becomes 200, 300 to
  // 6200, 4300.
  if (IsWideOrSquare(area)) card = Transposed(card);
  return Intersection(area, card);
}

RRealRect RStockBorderedGreetingCardPanel::GetPrintableArea(RPrinter* printer) const {
  const RRealRect area = RPanel::GetPrintableArea(printer);
  if (!IsSpecialCardType()) return area;
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  const float insetX = static_cast<float>(Local(sheet.fFirstItemOffset.x));
  const float insetY = static_cast<float>(Local(sheet.fFirstItemOffset.y));
  // The card here is the paper less the first item offset on all four sides, not the record's
  // cell; the paper is taken unturned and transposed afterwards for a wide area.
  const RRealRect paper(printer->CalcPaperRect(GetProject()->GetPaperSize(), false));
  RRealRect card(paper.left + insetX, paper.top + insetY, paper.right - insetX, paper.bottom - insetY);
  if (IsWideOrSquare(area)) card = Transposed(card);
  return Intersection(area, card);
}

void RGreetingCardPanel::GetBorderInsetRect(RIntRect& rect, const RFoldMargins& margins) const {
  Shrink(rect, margins.InsetOf(GetIndex()));
  Shrink(rect, kExtraBorderInset);
}

// Trims three sides by the fold margins and leaves the fourth to the extra inset alone. With
// margins of 100 horizontal and 200 vertical in orientation 0, the front loses 244 at left and
// right, 144 at the top and 344 at the bottom; the back swaps top and bottom. An index other than
// 1 is treated as the front.
void RExteriorStockBorderedGreetingCardPanel::GetBorderInsetRect(RIntRect& rect, const RFoldMargins& margins) const {
  const bool back = GetIndex() == 1;
  if (GetOrientation() == 0) {
    rect.left += margins.horizontalMargin;
    rect.right -= margins.horizontalMargin;
    if (back)
      rect.top += margins.verticalMargin;
    else
      rect.bottom -= margins.verticalMargin;
  } else {
    rect.top += margins.verticalMargin;
    rect.bottom -= margins.verticalMargin;
    if (back)
      rect.left += margins.horizontalMargin;
    else
      rect.right -= margins.horizontalMargin;
  }
  Shrink(rect, kExtraBorderInset);
}

void RGreetingCardPanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) {
  const int32_t savedKind = GetLayoutKind();
  // Panels past the first pass are laid out as a single item. The kind is changed for the base
  // call alone and put back afterwards, so the panel's own setting survives.
  if (GetIndex() >= GetProject()->GetProjInfo().fFirstPassPanelCount) SetLayoutKind(kSingleItem);
  const RRealSize inset = GetProject()->GetProjInfo().fBleed;
  int32_t across = Local(inset.width), down = Local(inset.height);
  if (GetOrientation() == 1) std::swap(across, down);
  const RIntRect inner(panelRect.left + across, panelRect.top + down, panelRect.right - across,
                       panelRect.bottom - down);
  RPanel::CalculateLayout(printer, inner, paperRect);
  SetLayoutKind(savedKind);
}

// Ignores the aspect passed in and asks GetAspectRatio instead. Each item is cut to the clip and
// moved to the origin, so the loop narrows the fit to the smallest width and height; with no items
// the paper itself is fitted.
void RGreetingCardPanel::CalculateScale(float, const RIntRect& paperRect, const RIntRect& clipRect,
                                        RIntRectList& rects) {
  RRealRect fit(paperRect);
  for (int32_t i = 0; i < rects.Count(); ++i) {
    RRealRect item = Intersection(RRealRect(*rects.GetAt(i)), RRealRect(clipRect));
    item = RRealRect(0, 0, item.Width(), item.Height());
    fit = Intersection(fit, item);
  }
  const float aspect = GetAspectRatio();
  // A panel without proportions keeps the fit rectangle as it is.
  if (aspect > 0.0f) {
    // The fit rectangle must start at 0, 0, because its bottom and right are set as lengths. For
    // 4000 by 5000 and an aspect of 0.5 the height would be 8000, too tall, so the width becomes
    // 2500.
    const float heightForWidth = static_cast<float>(RoundToLong(fit.Width() / aspect));
    const float widthForHeight = static_cast<float>(RoundToLong(fit.Height() * aspect));
    if (heightForWidth <= fit.Height())
      fit.bottom = heightForWidth;
    else
      fit.right = widthForHeight;
  }
  const RIntSize size = GetPanelSize();
  // A panel size of zero gives a scale of 1 instead of a division by zero.
  SetScale(RRealSize(size.width > 0 ? fit.Width() / static_cast<float>(size.width) : 1.0f,
                     size.height > 0 ? fit.Height() / static_cast<float>(size.height) : 1.0f));
}

int32_t RGreetingCardPanel::GetPrintStepCount() const {
  const int32_t steps = RPanel::GetPrintStepCount();
  return greeting_card::IsDoubledStepType(GetType()) ? 2 * steps : steps;
}

void RGreetingCardPanel::RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RPanel::RenderOutline(surface, transform, rect);
  if (!HasFoldLine()) return;
  const RIntRect frame = GetFrameRect();
  const int32_t w = frame.Width(), h = frame.Height();
  // The line halves the longer side: a frame 4000 by 6000 is crossed from 0, 3000 to 4000, 3000.
  const bool across = w <= h;
  const RIntPoint from = across ? RIntPoint(0, h / 2) : RIntPoint(w / 2, 0);
  const RIntPoint to = across ? RIntPoint(w, h / 2) : RIntPoint(w / 2, h);
  SetupGuidePen(surface);
  surface.MoveTo(Mapped(from, transform));
  surface.LineTo(Mapped(to, transform));
}

void RGreetingCardPanel::RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform,
                                              RPrinter* printer, const RIntRect& clipRect, int32_t index,
                                              RPrinterStatus* status, bool noClip) {
  RPanel::RenderAtItemPosition(surface, transform, printer, clipRect, index, status, noClip);
  RenderSecondCopy(surface, transform, printer, clipRect, index, status, noClip);
}

void RGreetingCardPanel::RenderCopyAt(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                      const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip,
                                      const RRealSize& offset) {
  R2dTransform moved = transform;
  moved.PreTranslate(offset.width, offset.height);
  // RPanel's version is named outright, since the override in this class would call
  // RenderSecondCopy again and never end.
  RPanel::RenderAtItemPosition(surface, moved, printer, clipRect, index, status, noClip);
}

void RGreetingCardPanel::RenderSecondCopy(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                          const RIntRect& clipRect, int32_t index, RPrinterStatus* status,
                                          bool noClip) {
  if (!HasSecondCopy() || index < 0 || index >= GetItemPositions().Count()) return;
  const RIntPoint position = *GetItemPositions().GetAt(index);
  const RIntRect panel = GetScaledPanelRect();
  const bool tall = GetOrientation() == 0;
  // The item is taken to sit centred in one half of the sheet, so the copy goes to the same place
  // in the other half: at 300 with a height of 5000 the distance is 5600 and the copy starts at
  // 5900. Types with a copy offset use the record's pitch height instead, in either orientation.
  int32_t distance = tall ? 2 * position.y + panel.Height() : 2 * position.x + panel.Width();
  if (greeting_card::HasCopyOffset(GetType()))
    distance = Local(GetProject()->GetProjInfo().fSheetLayout.fItemPitch.height);
  const float d = static_cast<float>(distance);
  RenderCopyAt(surface, transform, printer, clipRect, index, status, noClip,
               tall ? RRealSize(0.0f, d) : RRealSize(d, 0.0f));
}

void RPictureGreetingCardPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform,
                                            const RIntRect& rect) {
  if (GetIndex() != 0) return;
  RRealRect frame(rect);
  // The frame keeps its size and is moved to the centre of the view's useable area, so the panel
  // must have a view by now.
  const RRealPoint centre = GetPanelView()->GetUseableArea(true).GetCenterPoint();
  const RRealPoint own = frame.GetCenterPoint();
  frame.Offset(RRealPoint(centre.x - own.x, centre.y - own.y));
  const int32_t l = RoundToLong(frame.left), t = RoundToLong(frame.top);
  const int32_t r = RoundToLong(frame.right), b = RoundToLong(frame.bottom);
  surface.SetForegroundMode(kNormal);
  surface.RestoreDefaults();
  surface.SetPenColor(RColor(RSolidColor(kBlack)));
  surface.SetPenWidth(1);
  // Each corner: seven points from the mark on one edge round to the mark on the other.
  const int32_t corners[4][4] = {{l, t, 1, 1}, {r, t, -1, 1}, {l, b, 1, -1}, {r, b, -1, -1}};
  for (const auto& c : corners) {
    // The signs point inward from the corner, so one set of offsets serves all four. At a top left
    // corner of 0, 0 the mark runs from 0, 720 over 240, 720 and 240, 240 to 720, 240 and ends at
    // 720, 0.
    const int32_t x = c[0], y = c[1], sx = c[2], sy = c[3];
    const RIntPoint points[] = {{x, y + sy * 720},       {x + sx * 240, y + sy * 720}, {x + sx * 240, y + sy * 480},
                                {x + sx * 240, y + sy * 240}, {x + sx * 480, y + sy * 240}, {x + sx * 720, y + sy * 240},
                                {x + sx * 720, y}};
    surface.MoveTo(Mapped(points[0], transform));
    for (size_t i = 1; i < std::size(points); ++i) surface.LineTo(Mapped(points[i], transform));
  }
}

// The front and an unspread inside take the second cell of the fold, the back takes the first, and
// a spread inside takes both. With an offset of 360, 360 and a cell of 3000 by 2000 in orientation
// 0, the back is 360, 360 to 3360, 2360, the front 360, 2360 to 3360, 4360 and the spread 360, 360
// to 3360, 4360. An index above 2 leaves the rectangle as it came in.
void RMiniFoldGreetingCardPanel::GetMiniFoldRect(RIntRect& rect) const {
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  const int32_t left = Local(sheet.fFirstItemOffset.x), top = Local(sheet.fFirstItemOffset.y);
  const int32_t width = Local(sheet.fItemCell.width), height = Local(sheet.fItemCell.height);
  const bool tall = GetOrientation() == 0;
  const RIntPoint origin = tall ? RIntPoint(left, top) : RIntPoint(top, left);
  const RIntSize size = tall ? RIntSize(width, height) : RIntSize(height, width);
  const RIntPoint shift = tall ? RIntPoint(0, height) : RIntPoint(height, 0);
  const RIntRect unmoved(origin.x, origin.y, origin.x + size.width, origin.y + size.height);
  RIntRect moved = unmoved;
  moved.Offset(shift);
  switch (GetIndex()) {
    case 0:
      rect = moved;
      break;
    case 1:
      rect = unmoved;
      break;
    case 2: {
      const auto* project = dynamic_cast<const RGreetingCardProject*>(GetProject());
      if (project != nullptr && project->IsSpreadInside()) {
        rect = unmoved;
        if (tall)
          rect.bottom += size.height;
        else
          rect.right += size.width;
      } else {
        rect = moved;
      }
      break;
    }
    default:
      break;
  }
}

void RMiniFoldGreetingCardPanel::PlacePanelRect(RIntRect& rect, const RFoldMargins&) const { GetMiniFoldRect(rect); }

// The fold margins play no part, because PlacePanelRect has already made the rectangle the card's
// own cell.
void RMiniFoldGreetingCardPanel::GetBorderInsetRect(RIntRect& rect, const RFoldMargins&) const {
  Shrink(rect, kExtraBorderInset);
}

RRealRect RMiniFoldGreetingCardPanel::GetPrintableArea(RPrinter* printer) const {
  RIntRect fold;
  GetMiniFoldRect(fold);
  const RRealRect printable(printer->GetPrintableArea(GetProject()->GetPaperSize(), GetOrientation() != 0));
  return Intersection(RRealRect(fold), printable);
}

// Four steps for one: the item itself and the three copies that RenderSecondCopy draws.
int32_t RMiniFoldGreetingCardPanel::GetPrintStepCount() const { return 4 * RPanel::GetPrintStepCount(); }

void RMiniFoldGreetingCardPanel::RenderSecondCopy(RDrawingSurface& surface, const R2dTransform& transform,
                                                  RPrinter* printer, const RIntRect& clipRect, int32_t index,
                                                  RPrinterStatus* status, bool noClip) {
  const RSheetLayout& sheet = GetProject()->GetProjInfo().fSheetLayout;
  float dx = static_cast<float>(Local(sheet.fItemPitch.width));
  float dy = static_cast<float>(Local(sheet.fItemPitch.height));
  if (GetOrientation() == 1) std::swap(dx, dy);
  // A pitch of 4000 by 5000 in orientation 0 puts copies at 4000, 0 then 0, 5000 then 4000, 5000,
  // which with the first item makes two rows of two. HasSecondCopy is not asked, so the copies do
  // not depend on the paper size.
  for (const RRealSize offset : {RRealSize(dx, 0.0f), RRealSize(0.0f, dy), RRealSize(dx, dy)})
    RenderCopyAt(surface, transform, printer, clipRect, index, status, noClip, offset);
}
