/*
 * Paints one search result's thumbnail, framed, on a coloured ground. Render stores the index and
 * scale and draws at once, and OnPaint repeats the same Draw from the stored values, so the
 * results array must outlive its use here.
 */
#include "RPPreviewCtrl.h"

#include <memory>

#include "PickerDrawing.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"
#include "ReadyMadeStorage.h"

BEGIN_MESSAGE_MAP(RPPreviewCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void RPPreviewCtrl::Render(int index, double scale) {
  fIndex = index;
  fScale = scale;
  if (!m_hWnd) return;
  HDC dc = ::GetDC(m_hWnd);
  if (dc) Draw(dc);
  ::ReleaseDC(m_hWnd, dc);
}

void RPPreviewCtrl::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (dc) Draw(dc);
  ::EndPaint(m_hWnd, &paint);
}

// The ground is filled before any test, so a missing result or thumbnail leaves a plain area and
// no stale picture. The two deflations keep the picture at least 4 pixels from the control's edge.
void RPPreviewCtrl::Draw(HDC dc) {
  RECT area{};
  ::GetClientRect(m_hWnd, &area);
  ::InflateRect(&area, -1, -1);
  HBRUSH fill = ::CreateSolidBrush(0xCFF0D0);
  ::FillRect(dc, &area, fill);
  ::DeleteObject(fill);
  ::InflateRect(&area, -3, -3);
  if (!fResults || fIndex < 0 || fIndex >= fResults->Count()) return;
  std::unique_ptr<RBitmapImage> thumbnail(picker::ReadReadyMadeThumbnail((*fResults)[fIndex]));
  if (!thumbnail || !thumbnail->GetSystemHandle()) return;
  const picker::PreviewPlacement placement =
      picker::PlacePreview(thumbnail->GetWidthInPixels(), thumbnail->GetHeightInPixels(), fScale, area);
  RECT target = placement.target;
  HPEN black = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  {
    RSelectObject hollow(dc, ::GetStockObject(NULL_BRUSH));
    RSelectObject pen(dc, black);
    ::Rectangle(dc, target.left, target.top, target.right, target.bottom);
  }
  ::DeleteObject(black);
  ::InflateRect(&target, -1, -1);
  // The target has shrunk by one pixel on each side, which keeps the frame visible around the
  // picture.
  picker::DrawBitmapPart(dc, thumbnail->GetSystemHandle(), target, placement.sourceWidth, placement.sourceHeight);
}
