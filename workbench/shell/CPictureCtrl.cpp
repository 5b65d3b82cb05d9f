/*
 * Shows a bitmap resource in a static control in one of three ways: plain, with one colour left
 * out, or stippled while disabled. SetBitmap loads the picture and records its size and id;
 * OnPaint picks the drawing method and looks after the palette and the paint cycle. The plain and
 * transparent ways use the loaded handle, while the disabled one reads the resource again by its
 * id. Handle, id and size must therefore change together.
 */
#include "CPictureCtrl.h"

#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "FrameworkUIHelpers.h"
#include "RBitmapImage.h"
#include "RDcDrawingSurface.h"
#include "RScopedDrawing.h"

BEGIN_MESSAGE_MAP(CPictureCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

constexpr uint32_t kErrPictureCopy = 61453;

}  // namespace

CPictureCtrl::~CPictureCtrl() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

bool CPictureCtrl::SetBitmap(uint32_t resourceId) {
  // The control owns the handle, so the old one is freed before it is replaced.
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = Load256Bitmap(resourceId);
  m_ResourceId = resourceId;
  // The size stays at zero if the load fails, and OnPaint then draws no picture.
  m_Width = m_Height = 0;
  if (m_hBitmap) {
    BITMAP info{};
    ::GetObject(m_hBitmap, sizeof info, &info);
    m_Width = info.bmWidth;
    m_Height = info.bmHeight;
    if (m_AutoSize && m_hWnd)
      SetWindowPos(nullptr, 0, 0, m_Width, m_Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (m_hWnd) Invalidate();
  return true;
}

void CPictureCtrl::OnEnable(BOOL enable) {
  CStatic::OnEnable(enable);
  Invalidate(TRUE);  // the stippled look differs
}

void CPictureCtrl::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  HPALETTE old = ::SelectPalette(dc, tbitGetScreenPalette(), FALSE);
  ::RealizePalette(dc);
  // The drawing methods may throw, and BeginPaint must be matched by EndPaint, so both exits
  // restore the palette and end the paint before the exception goes on.
  try {
    if (m_hBitmap) {
      if (!IsWindowEnabled())
        DrawDisabled(dc);
      else if (m_Transparent)
        DrawTransparent(dc);
      else
        DrawPlain(dc);
    }
  } catch (...) {
    ::SelectPalette(dc, old, FALSE);
    ::EndPaint(m_hWnd, &paint);
    throw;
  }
  ::SelectPalette(dc, old, FALSE);
  ::EndPaint(m_hWnd, &paint);
}

void CPictureCtrl::DrawPlain(HDC dc) {
  RBitmapDC source(dc, m_hBitmap);
  if (!source.Get() || !::BitBlt(dc, 0, 0, m_Width, m_Height, source.Get(), 0, 0, SRCCOPY))
    throw YException(kErrPictureCopy);
}

// Works in two steps per pixel. Where the mask is 1, the screen is ANDed with white and ORed with
// black, so it stays; where it is 0, the screen is cleared and then takes the picture's colour.
void CPictureCtrl::DrawTransparent(HDC dc) {
  // Every pixel of the top-left pixel's colour is left out (not only those a fill from
  // the edge would reach), so that the whole shape is drawn opaque.
  RBitmapDC source(dc, m_hBitmap);
  HBITMAP maskBitmap = ::CreateBitmap(m_Width, m_Height, 1, 1, nullptr);
  if (!source.Get() || !maskBitmap) {
    if (maskBitmap) ::DeleteObject(maskBitmap);
    throw YException(kErrPictureCopy);
  }
  {
    // The inner scope ends the mask's DC before its bitmap is deleted below.
    RBitmapDC mask(dc, maskBitmap);
    const COLORREF transparent = ::GetPixel(source.Get(), 0, 0);
    // When a colour bitmap is copied to a monochrome one, GDI sets pixels of the source's
    // background colour to 1 and the rest to 0, so the transparent colour is made the background
    // for this copy.
    const COLORREF oldBack = ::SetBkColor(source.Get(), transparent);
    ::BitBlt(mask.Get(), 0, 0, m_Width, m_Height, source.Get(), 0, 0, SRCCOPY);  // 1 where transparent
    ::SetBkColor(source.Get(), oldBack);
    // The destination keeps the transparent pixels and is cleared under the others...
    const COLORREF back = ::SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    ::BitBlt(dc, 0, 0, m_Width, m_Height, mask.Get(), 0, 0, SRCAND);
    ::SetBkColor(dc, back);
    ::SetTextColor(dc, text);
    // ...and takes the picture with its transparent pixels made black.
    HBITMAP copyBitmap = ::CreateCompatibleBitmap(dc, m_Width, m_Height);
    {
      RBitmapDC copy(dc, copyBitmap);
      ::BitBlt(copy.Get(), 0, 0, m_Width, m_Height, source.Get(), 0, 0, SRCCOPY);
      ::SetBkColor(copy.Get(), RGB(0, 0, 0));
      ::SetTextColor(copy.Get(), RGB(255, 255, 255));
      ::BitBlt(copy.Get(), 0, 0, m_Width, m_Height, mask.Get(), 0, 0, SRCAND);
      ::BitBlt(dc, 0, 0, m_Width, m_Height, copy.Get(), 0, 0, SRCPAINT);
    }
    ::DeleteObject(copyBitmap);
  }
  ::DeleteObject(maskBitmap);
}

void CPictureCtrl::DrawDisabled(HDC dc) {
  RBitmapImage image;
  try {
    image.Initialize(m_ResourceId);
  } catch (YException) {
    // Without the image nothing is painted, not even the background.
    return;
  }
  // A checkerboard: pixels whose x + y is odd turn white, so (1, 0) and (0, 1) do, but (0, 0) and
  // (1, 1) do not.
  RBitmapImage mask;
  mask.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), 1,
                  std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
  // Rows of alternating 0x55 and 0xAA: every other pixel is drawn.
  for (int32_t y = 0; y < mask.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < mask.GetWidthInPixels(); ++x)
      if ((x + y) & 1) mask.SetPixelColor(x, y, RSolidColor(kWhite));
  // The pixels left out show the dialog's background, not an earlier look.
  CWnd* parent = GetParent();
  // Asks the parent as a static control would, so a dialog with its own background colour is
  // matched; the system face colour is the fallback.
  auto brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                     reinterpret_cast<LPARAM>(m_hWnd)))
                      : nullptr;
  RECT area{0, 0, m_Width, m_Height};
  ::FillRect(dc, &area, brush ? brush : ::GetSysColorBrush(COLOR_3DFACE));
  RDcDrawingSurface surface;
  if (!surface.Initialize(dc)) return;
  image.RenderWithMask(surface, RRect<int32_t>(0, 0, m_Width, m_Height), mask);
  surface.DetachDCs();
}
