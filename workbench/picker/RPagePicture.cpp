/*
 * Owns one bitmap and paints it unscaled from the control's top-left corner; the handle is freed
 * on replacement and on destruction.
 */
#include "RPagePicture.h"

#include "PickerDrawing.h"
#include "RScopedDrawing.h"
#include "win/gdi.h"

BEGIN_MESSAGE_MAP(RPagePicture, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

RPagePicture::~RPagePicture() {
  if (fBitmap) ::DeleteObject(fBitmap);
}

void RPagePicture::SetBitmap(uint32_t resourceId) {
  // The old bitmap goes first, so a failed load does not bring it back.
  if (fBitmap) ::DeleteObject(fBitmap);
  fBitmap = picker::LoadPageBitmap(resourceId);
  if (m_hWnd) Invalidate();
}

void RPagePicture::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  if (dc && fBitmap) {
    BITMAP info{};
    ::GetObjectA(fBitmap, sizeof info, &info);
    RBitmapDC source(dc, fBitmap);
    ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
  }
  ::EndPaint(m_hWnd, &paint);
}
