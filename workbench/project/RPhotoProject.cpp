/*
 * Places and draws photo prints at fixed sizes taken from a layout table looked up by project
 * type. CalculateLayout stores one corner per print, GetItemRect joins a stored corner with the
 * size from the print's group, and RenderAtItemPosition scales the design by comparing those
 * rectangles. The layout therefore has to be computed before rectangles are asked for or prints
 * are drawn. Layouts marked free go to the base panel.
 */
#include "RPhotoProject.h"

#include <cmath>

#include "GeometryUnits.h"
#include "R2dTransform.h"
#include "RBitmapImage.h"
#include "RColor.h"
#include "RSolidColor.h"

namespace {

constexpr float kTurnTolerance = 0.01f;
constexpr int32_t kThumbnailWidth = 202;
constexpr int32_t kThumbnailHeight = 213;
constexpr int kThumbnailDepth = 8;

}  // namespace

RPanel* RPhotoProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RPhotoPanel(index, printer, this, GetDocument(), loading);
}

RBitmapImage* RPhotoProject::CreateThumbnail(bool forCollection) {
  // The preview is tried first for a collection; a null result falls through to the base picture.
  if (forCollection) {
    if (RBitmapImage* preview = CreatePreviewBitmap(RIntSize(kThumbnailWidth, kThumbnailHeight),
                                                    RColor(kWhite), kThumbnailDepth))
      return preview;
  }
  return RProject::CreateThumbnail(forCollection);
}

const RPhotoLayout& RPhotoPanel::GetLayout() const { return FindPhotoLayout(GetProject()->GetProjectType()); }

void RPhotoPanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) {
  RPanel::CalculateLayout(printer, panelRect, paperRect);
  const RPhotoLayout& layout = GetLayout();
  if (layout.freeLayout) return;
  RIntPointList& positions = GetMutableItemPositions();
  positions.Empty();
  const RRealRect area = GetPrintableArea(printer);
  const RIntRect whole(RoundToLong(area.left), RoundToLong(area.top), RoundToLong(area.right),
                       RoundToLong(area.bottom));
  ComputePhotoPositions(layout, whole, GetProject()->GetOrientation(), positions);
  // The item count is taken from the computed corners, so it cannot disagree with the list
  // GetItemRect indexes.
  SetItemCount(positions.Count());
}

RIntRect RPhotoPanel::GetItemRect(int32_t index) const {
  const RPhotoLayout& layout = GetLayout();
  if (layout.freeLayout) return RPanel::GetItemRect(index);
  const RPhotoGroup* group = FindPhotoGroup(layout, index);
  // An index without a group or a stored corner gives an empty rectangle; the test must precede
  // the GetAt dereference.
  if (group == nullptr || index < 0 || index >= GetItemPositions().Count()) return RIntRect();
  const RIntPoint corner = *GetItemPositions().GetAt(index);
  const bool wide = GetProject()->GetOrientation() == 1;
  // Group sizes are recorded for orientation 0, so a 5 by 7 group becomes 7 wide and 5 high in
  // orientation 1.
  const int32_t width = wide ? group->height : group->width, height = wide ? group->width : group->height;
  return RIntRect(corner.x, corner.y, corner.x + width, corner.y + height);
}

void RPhotoPanel::CalculateScale(float aspect, const RIntRect& fitRect, const RIntRect& printableArea,
                                 RIntRectList& rects) {
  // With a fixed layout the rectangle list stays untouched, because sizes come from the groups.
  if (GetLayout().freeLayout) RPanel::CalculateScale(aspect, fitRect, printableArea, rects);
}

void RPhotoPanel::RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                       const RIntRect& clipRect, int32_t index, RPrinterStatus* status,
                                       bool noClip) {
  const RPhotoLayout& layout = GetLayout();
  const RPhotoGroup* group = FindPhotoGroup(layout, index);
  if (layout.freeLayout || group == nullptr) {
    RPanel::RenderAtItemPosition(surface, transform, printer, clipRect, index, status, noClip);
    return;
  }
  const RIntRect first = GetItemRect(0);
  const RIntRect item = GetItemRect(index);
  float width = static_cast<float>(item.Width()), height = static_cast<float>(item.Height());
  // A quarter-turned print is measured along the design's own axes before it is compared with
  // print 0.
  if (AreFloatsEqual(group->turn, 90.0f, kTurnTolerance)) std::swap(width, height);
  // Print 0 without extent leaves nothing to scale from.
  if (first.Width() <= 0 || first.Height() <= 0) return;
  const float byWidth = width / static_cast<float>(first.Width());
  const float byHeight = height / static_cast<float>(first.Height());
  // The smaller ratio keeps the whole design inside the print: ratios of 0.5 and 0.42 give 0.42.
  const float s = byWidth >= byHeight ? byHeight : byWidth;
  // Rotation and scale belong to the panel and are shared by its prints, so they are put back
  // after the base call.
  const float savedRotation = GetRotation();
  const RRealSize savedScale = GetScale();
  SetRotation(group->turn);
  SetScale(RRealSize(1.0f, 1.0f));
  R2dTransform scaled = transform;
  const float x = static_cast<float>(item.left), y = static_cast<float>(item.top);
  // Scaling moves a corner at x to s * x; this shift brings it back. With x = 1440 and s = 0.5 the
  // shift is 720, and 720 + 720 is 1440 again.
  scaled.PreTranslate(x - static_cast<float>(RoundToLong(s * x)), y - static_cast<float>(RoundToLong(s * y)));
  scaled.PreScale(s, s);
  RPanel::RenderAtItemPosition(surface, scaled, printer, clipRect, index, status, noClip);
  SetRotation(savedRotation);
  SetScale(savedScale);
}
