/*
 * Shows a picture, given directly or through a component, scaled and centred in a static control.
 * The setters store the pointers, FitImage works out m_ImageRect, and Redraw paints at once;
 * OnPaint only reads this state. An empty m_ImageRect means that just the background is drawn.
 * FitImage needs the window and runs only from the setters, so a picture set before the window
 * exists, or before a resize, must be set again.
 */
#include "RImagePreviewCtrl.h"

#include <algorithm>
#include <memory>

#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDcDrawingSurface.h"
#include "RImage.h"
#include "RImageInterface.h"
#include "ROffscreenDrawingSurface.h"
#include "RSolidColor.h"
#include "win/gdi.h"
#include "win/window.h"

namespace {

constexpr UINT kTrackerStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;

}  // namespace

BEGIN_MESSAGE_MAP(RImagePreviewCtrl, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

RImagePreviewCtrl::RImagePreviewCtrl() { m_Tracker.m_nStyle = kTrackerStyle; }

RImagePreviewCtrl::~RImagePreviewCtrl() = default;

void RImagePreviewCtrl::SetImage(RImage* image, bool) {
  m_pComponent = nullptr;
  if (image != nullptr) {
    m_pImage = image;
    FitImage();
  }
  Redraw();
}

// Null changes nothing. A component without an active component view or an image interface leaves
// m_pImage null, so only the background appears.
void RImagePreviewCtrl::SetImageFromComponent(RComponentDocument* component, bool) {
  if (component != nullptr) {
    m_pComponent = component;
    m_pImage = nullptr;
    if (auto* view = dynamic_cast<RComponentView*>(component->GetActiveView())) {
      // The interface object goes at the end of this block while m_pImage keeps the bare pointer,
      // so the picture must outlive its display here.
      std::unique_ptr<RInterface> found{view->GetInterface(kImageInterfaceId)};
      if (auto* image = dynamic_cast<RImageInterface*>(found.get())) m_pImage = image->GetImage();
    }
    FitImage();
  }
  Redraw();
}

void RImagePreviewCtrl::Redraw() {
  if (GetSafeHwnd() == nullptr) return;
  // No erase is needed, as OnPaint covers the whole client area; skipping it avoids flicker.
  Invalidate(FALSE);
  UpdateWindow();
}

void RImagePreviewCtrl::FitImage() {
  // Emptied first, so that each early return below leaves nothing to draw.
  m_ImageRect.SetRectEmpty();
  if (m_pImage == nullptr || GetSafeHwnd() == nullptr) return;
  CRect box;
  GetClientRect(&box);
  box.DeflateRect(m_Tracker.m_nHandleSize, m_Tracker.m_nHandleSize);
  const RRealSize size = m_pImage->GetSizeInLogicalUnits();
  // The negated comparisons also turn away NaN sizes.
  if (box.Width() <= 0 || box.Height() <= 0 || !(size.width > 0.0f) || !(size.height > 0.0f)) return;
  const double pictureAspect = static_cast<double>(size.width) / static_cast<double>(size.height);
  const double boxAspect = static_cast<double>(box.Width()) / static_cast<double>(box.Height());
  int width = box.Width();
  int height = box.Height();
  // In a 200 by 100 box, a square picture becomes 100 by 100 and a 4:1 picture 200 by 50.
  if (pictureAspect <= boxAspect) width = static_cast<int>(box.Height() * pictureAspect);
  else height = static_cast<int>(box.Width() / pictureAspect);
  if (const auto* bitmap = dynamic_cast<const RBitmapImage*>(m_pImage)) {
    // A bitmap is not enlarged past its pixels: 40 by 40 stays so in that box.
    if (width > bitmap->GetWidthInPixels() || height > bitmap->GetHeightInPixels()) {
      width = bitmap->GetWidthInPixels();
      height = bitmap->GetHeightInPixels();
    }
  }
  // A very narrow picture can round down to 0, which would make the rectangle empty.
  width = std::max(1, width);
  height = std::max(1, height);
  const int left = box.left + (box.Width() / 2 - width / 2);
  const int top = box.top + (box.Height() / 2 - height / 2);
  m_ImageRect.SetRect(left, top, left + width, top + height);
}

void RImagePreviewCtrl::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  RDcDrawingSurface surface;
  CRect client;
  GetClientRect(&client);
  if (!surface.Initialize(dc, dc) || client.IsRectEmpty()) {
    ::EndPaint(m_hWnd, &paint);
    return;
  }
  RDeviceDependentBitmapImage buffer;
  ROffscreenDrawingSurface offscreen(false, true, nullptr);
  const RIntRect whole(client.left, client.top, client.right, client.bottom);
  try {
    buffer.Initialize(surface, client.Width(), client.Height());
    offscreen.SetImage(&buffer);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    offscreen.SetFillColor(RColor(RSolidColor(GetRValue(face), GetGValue(face), GetBValue(face))));
    offscreen.FillRectangle(whole);
    if (m_pImage != nullptr && !m_ImageRect.IsRectEmpty()) {
      const RIntRect target(m_ImageRect.left, m_ImageRect.top, m_ImageRect.right, m_ImageRect.bottom);
      // Keeps whatever the view or image draws inside the fitted rectangle.
      offscreen.IntersectClipRect(target);
      auto* view = m_pComponent != nullptr ? dynamic_cast<RComponentView*>(m_pComponent->GetActiveView()) : nullptr;
      // The view draws its own size, whatever the picture's natural size.
      const RRealSize size = view != nullptr ? view->GetReferenceSize() : RRealSize();
      if (view != nullptr && size.width > 0.0f && size.height > 0.0f) {
        R2dTransform transform;
        // Scales the view's reference size to the target before moving it: 600 by 300 onto 200 by
        // 100 gives a factor of 1/3 each way.
        transform.PreScale(static_cast<float>(target.Width()) / size.width,
                           static_cast<float>(target.Height()) / size.height);
        transform.PostTranslate(static_cast<float>(target.left), static_cast<float>(target.top));
        view->Render(offscreen, transform, target);
      } else {
        m_pImage->Render(offscreen, target);
      }
      offscreen.RemoveClip();
    }
    BlitDrawingSurface(offscreen, whole, surface, whole);
  } catch (...) {
    // The same cleanup as on the normal path: the buffer is released and the DCs detached before
    // EndPaint takes the DC back, and then the error goes on to the caller.
    offscreen.ReleaseImage();
    surface.DetachDCs();
    ::EndPaint(m_hWnd, &paint);
    throw;
  }
  offscreen.ReleaseImage();
  surface.DetachDCs();
  ::EndPaint(m_hWnd, &paint);
}
