/*
 * Shows an image in a static control, scaled to fit and centred on the window colour. Painting and
 * owner drawing both end in DrawCtrl, which asks GetPreviewImageRect for the place and Render for
 * the picture. Nothing is drawn while drawing is disabled; enabling it repaints at once.
 */
#include "RPreviewCtrl.h"

#include <algorithm>

#include "RBitmapImage.h"
#include "RDcDrawingSurface.h"
#include "mfc/CDC.h"

BEGIN_MESSAGE_MAP(RPreviewCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RPreviewCtrl::RPreviewCtrl() = default;

RPreviewCtrl::~RPreviewCtrl() { FreeImage(); }

void RPreviewCtrl::FreeImage() {
  if (m_fOwned) delete m_pImage;
  m_pImage = nullptr;
  m_fOwned = false;
}

void RPreviewCtrl::DisableDrawing() { m_fDrawingEnabled = false; }

void RPreviewCtrl::EnableDrawing() {
  m_fDrawingEnabled = true;
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void RPreviewCtrl::SetPreviewBitmap(RBitmapImage* image, bool owned) {
  // Setting the same image again must not delete it; only the ownership changes.
  if (image != m_pImage) FreeImage();
  m_pImage = image;
  m_fOwned = image != nullptr && owned;
  if (GetSafeHwnd() != nullptr && m_fDrawingEnabled) Invalidate();
}

RIntRect RPreviewCtrl::GetPreviewImageRect() const {
  if (m_pImage == nullptr || GetSafeHwnd() == nullptr) return RIntRect();
  CRect client;
  GetClientRect(&client);
  const int32_t width = m_pImage->GetWidthInPixels();
  const int32_t height = m_pImage->GetHeightInPixels();
  if (width <= 0 || height <= 0 || client.Width() <= 0 || client.Height() <= 0) return RIntRect();
  // The smaller ratio makes the whole image fit. An image of 400 by 100 in a client area of 200 by
  // 100 is shown at 200 by 50, 25 from the top.
  const double scale = std::min(static_cast<double>(client.Width()) / width, static_cast<double>(client.Height()) / height);
  const int32_t shownWidth = std::max(1, static_cast<int32_t>(width * scale));
  const int32_t shownHeight = std::max(1, static_cast<int32_t>(height * scale));
  const int32_t left = (client.Width() - shownWidth) / 2;
  const int32_t top = (client.Height() - shownHeight) / 2;
  return RIntRect(left, top, left + shownWidth, top + shownHeight);
}

void RPreviewCtrl::Render(RDrawingSurface& surface, const RIntRect& rect) {
  if (m_pImage != nullptr) m_pImage->Render(surface, rect);
}

void RPreviewCtrl::DrawCtrl(HDC dc) {
  CRect client;
  GetClientRect(&client);
  CDC::FromHandle(dc)->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  const RIntRect picture = GetPreviewImageRect();
  if (picture.right <= picture.left) return;
  RDcDrawingSurface surface;
  if (!surface.Initialize(dc, dc)) return;
  surface.SetSuppressSelection(true);
  Render(surface, picture);
  surface.DetachDCs();
}

void RPreviewCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (m_fDrawingEnabled) DrawCtrl(drawItem->hDC);
}

// DrawCtrl fills the whole client area itself, so erasing first would only add flicker.
BOOL RPreviewCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void RPreviewCtrl::OnPaint() {
  PAINTSTRUCT paint{};
  // Called even when drawing is disabled, as the update region must be validated or WM_PAINT would
  // keep coming.
  HDC dc = ::BeginPaint(GetSafeHwnd(), &paint);
  if (dc != nullptr && m_fDrawingEnabled) DrawCtrl(dc);
  ::EndPaint(GetSafeHwnd(), &paint);
}
