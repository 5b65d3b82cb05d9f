// A panel printed at one item position, and the panel as a picture.
#include "RPanel.h"

#include <algorithm>
#include <memory>

#include "GeometryUnits.h"
#include "PanelAngles.h"
#include "RBitmapImage.h"
#include "RColor.h"
#include "RDrawingSurface.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RVectorRect.h"
#include "UnitConversions.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;

}  // namespace

// Turns the panel about its own centre and shifts it so that the corner of its turned bounding
// box, not of the unturned panel, lands on the item position. An index outside the list draws
// nothing.
void RPanel::RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                  const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip) {
  if (index < 0 || index >= m_ItemPositions.Count()) return;
  const RIntPoint position = *m_ItemPositions.GetAt(index);
  const RIntRect panel = GetPanelRect(true);
  const RIntPoint centre = panel.GetCenterPoint();
  // A turned panel takes its angle from the project's information, any other from its own
  // m_Rotation.
  const float degrees = m_fTurned ? m_pProject->GetProjInfo().fPanel1Rotation : m_Rotation;
  const float radians = project_model::DegreesToRadians(degrees);
  RVectorRect<int32_t> turned(panel);
  turned.RotateAboutCenter(radians);
  const int32_t boundsWidth = turned.GetBoundingRect().Width(), boundsHeight = turned.GetBoundingRect().Height();

  R2dTransform placement;
  placement.PreRotateAboutPoint(static_cast<float>(centre.x), static_cast<float>(centre.y), radians);
  // Turning about the centre moves the box's edges by half the difference in size, which this
  // takes back. A 4000 by 2000 panel at the origin, turned 90 degrees, has a 2000 by 4000 box
  // whose left edge is at 1000; the shift is position.x - 1000, so the edge ends at position.x.
  placement.PostTranslate(static_cast<float>(position.x - (panel.Width() - boundsWidth) / 2),
                          static_cast<float>(position.y - (panel.Height() - boundsHeight) / 2));
  placement = placement * transform;

  RRealVectorRect bounds{RRealRect(panel)};
  // The bleed is added before the box is transformed, so that the clip does not cut it off.
  if (m_pPanelView != nullptr && m_pPanelView->HasPaneBleed()) bounds.Inflate(m_pPanelView->GetPaneBleed());
  bounds *= placement;
  RRealRect clip = bounds.GetBoundingRect();
  if (!noClip && printer != nullptr) {
    const RIntRect printable = printer->GetPrintableArea();
    const RIntSize dpi = surface.GetDPI();
    // The caller's clip is in 1440ths of an inch; it is counted from the corner of the printable
    // area and then scaled to pixels. With printable.left at 360 and 600 dpi, an edge at 1800
    // becomes (1800 - 360) * 600 / 1440 = 600.
    RRealRect device(clipRect);
    device.Offset(RRealPoint(static_cast<float>(-printable.left), static_cast<float>(-printable.top)));
    device.Scale(RRealSize(dpi.width / 1440.0f, dpi.height / 1440.0f));
    RRealRect both;
    both.IntersectRect(device, clip);
    clip = both;
  }
  const RIntRect deviceClip(clip);
  surface.SetClipRect(deviceClip);
  RenderComponents(surface, placement, deviceClip, status);
}

// The caller owns the returned image.
RBitmapImage* RPanel::CreateBitmap(const RRealSize& pixelSize, const RColor& background, int bitDepth) {
  RRealPoint target(pixelSize.width, pixelSize.height);
  ScreenPointToLocalUnits(target);
  const RIntRect panel = GetPanelRect(true);
  // A size of zero both ways asks for the panel's own size, which gives a scale of 1 below.
  if (AreFloatsEqual(target.x, 0.0f) && AreFloatsEqual(target.y, 0.0f))
    target = RRealPoint(static_cast<float>(panel.Width()), static_cast<float>(panel.Height()));
  auto image = std::make_unique<RBitmapImage>();
  // An empty panel yields a 1 by 1 image and leaves before the divisions by its width and height.
  if (panel.Width() <= 0 || panel.Height() <= 0) {
    image->Initialize(1, 1, bitDepth);
    return image.release();
  }
  // The smaller ratio keeps the proportions and fits both ways: a 4000 by 2000 panel in a 2000 by
  // 2000 target gets 0.5 and becomes 2000 by 1000.
  const float scale = std::min(target.x / panel.Width(), target.y / panel.Height());
  RIntPoint size(RoundToLong(scale * panel.Width()), RoundToLong(scale * panel.Height()));
  LocalPointToScreenPixels(size);
  image->Initialize(std::max(size.x, 1), std::max(size.y, 1), bitDepth);
  ROffscreenDrawingSurface surface;
  surface.SetSuppressSelection(true);
  surface.SetImage(image.get());
  // The panel as it is, not where its view sits in the window: local units at the
  // picture's resolution, scaled to fit.
  const RIntSize dpi = surface.GetDPI();
  const R2dTransform transform = R2dTransform::Scaling(scale, scale) *
                                 R2dTransform::Scaling(static_cast<float>(dpi.width) / kUnitsPerInch, static_cast<float>(dpi.height) / kUnitsPerInch);
  const RIntRect all(0, 0, image->GetWidthInPixels(), image->GetHeightInPixels());
  surface.SetFillColor(background);
  surface.FillRectangle(all);
  RenderComponents(surface, transform, all, nullptr);
  surface.ReleaseImage();
  return image.release();
}

// Moves the printable edge on the wider side inward until opposite margins match; the rectangle
// never grows. Margins of 500 left and 300 right move the left edge by 200, leaving 300 on both
// sides.
void RPanel::BalanceMargins() {
  const int32_t left = m_FrameRect.left - m_PrintableRect.left, right = m_PrintableRect.right - m_FrameRect.right;
  const int32_t top = m_FrameRect.top - m_PrintableRect.top, bottom = m_PrintableRect.bottom - m_FrameRect.bottom;
  if (left > right) m_PrintableRect.left += left - right; else m_PrintableRect.right -= right - left;
  if (top > bottom) m_PrintableRect.top += top - bottom; else m_PrintableRect.bottom -= bottom - top;
}
