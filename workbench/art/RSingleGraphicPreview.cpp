/*
 * Paints one owned component centred in a sunken frame, at the largest scale that keeps its
 * proportions. SetComponent swaps the component and asks for a repaint; OnPaint then draws
 * background, frame and component in that order. Without a component, or with a view of no size,
 * the first two are all that shows.
 */
#include "RSingleGraphicPreview.h"

#include <algorithm>

#include "ComponentTypes.h"
#include "FrameworkErrors.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDcDrawingSurface.h"
#include "RScopedDrawing.h"
#include "win/gdi.h"

BEGIN_MESSAGE_MAP(RSingleGraphicPreview, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

RSingleGraphicPreview::RSingleGraphicPreview() = default;

RSingleGraphicPreview::~RSingleGraphicPreview() = default;

void RSingleGraphicPreview::SetComponent(RComponentDocument* component) {
  // Frees the old component, so the caller must not pass the one already held.
  m_pComponent.reset(component);
  if (m_hWnd) Invalidate();
}

namespace {

void FillWith(HDC dc, const RECT& rect, int colorIndex) {
  HBRUSH brush = ::CreateSolidBrush(::GetSysColor(colorIndex));
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// A sunken frame: dark shadow along the top and left, highlight along the bottom and
// right.
void DrawSunkenFrame(HDC dc, const RECT& rect) {
  // The highlight goes last and so takes the two shared corners: in a 100 by 80 rectangle, pixels
  // (99, 0) and (0, 79) end up light.
  FillWith(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, COLOR_3DDKSHADOW);
  FillWith(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, COLOR_3DDKSHADOW);
  FillWith(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, COLOR_3DHILIGHT);
  FillWith(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, COLOR_3DHILIGHT);
}

}  // namespace

void RSingleGraphicPreview::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (!dc) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  FillWith(dc, client, COLOR_WINDOW);
  DrawSunkenFrame(dc, client);
  ::InflateRect(&client, -kInset, -kInset);
  auto* view = m_pComponent ? dynamic_cast<RComponentView*>(m_pComponent->GetActiveView()) : nullptr;
  const RRealSize size = view ? view->GetReferenceSize() : RRealSize();
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (view && size.width > 0.0f && size.height > 0.0f && width > 0 && height > 0) {
    // The tighter side decides: a 1440 by 1440 component in a 200 by 100 area is drawn 100 by 100,
    // with 50 pixels free left and right.
    const float scale = std::min(height / size.height, width / size.width);
    const float drawnWidth = size.width * scale, drawnHeight = size.height * scale;
    const float left = client.left + (width - drawnWidth) / 2, top = client.top + (height - drawnHeight) / 2;
    const RMBCString& type = m_pComponent->GetComponentType();
    const float factor = type == kBorderComponent || type == kMiniBorderComponent ? 3.0f : 1.0f;
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    RDcDrawingSurface surface;
    if (surface.Initialize(dc)) {
      // A failed Render must not leave OnPaint, or DetachDCs, RestoreDC and EndPaint would be
      // skipped.
      try {
        view->Render(surface, RRealRect(left, top, left + drawnWidth, top + drawnHeight), RRealSize(factor, factor));
      } catch (YException) {
        // The pane stays empty.
      }
      surface.DetachDCs();
    }
    ::RestoreDC(dc, saved);
  }
  ::EndPaint(m_hWnd, &paint);
}
