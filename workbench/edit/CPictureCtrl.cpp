#include "CPictureCtrl.h"

#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "FrameworkUIHelpers.h"
#include "RBitmapImage.h"
#include "RDcDrawingSurface.h"
#include "RScopedDrawing.h"
#include "mfc/ModuleState.h"

BEGIN_MESSAGE_MAP(CPictureCtrl, CStatic)
  ON_WM_PAINT()
  ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

constexpr uint32_t kErrPictureCopy = 61453;

// The picture from MFC's resource module (a dialog's own library, the picker's say),
// else from the program's resource files.
HBITMAP LoadPicture(uint32_t resourceId) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = module != nullptr ? ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), RT_BITMAP) : nullptr;
  const void* data = found != nullptr ? ::LockResource(::LoadResource(module, found)) : nullptr;
  const DWORD size = found != nullptr ? ::SizeofResource(module, found) : 0;
  if (data != nullptr && size != 0) return Load256Bitmap(data, size);
  return Load256Bitmap(resourceId);
}

}  // namespace

CPictureCtrl::~CPictureCtrl() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  if (m_hBackground) ::DeleteObject(m_hBackground);
}

// The parent erases into a copy of the control's area, shifted so that its own
// coordinates land where the control sits.
void CPictureCtrl::CaptureBackground(HDC like) {
  m_CaptureBackground = 0;
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return;
  HBITMAP captured = ::CreateCompatibleBitmap(like, client.right, client.bottom);
  if (!captured) return;
  {
    RBitmapDC copy(like, captured);
    POINT origin{0, 0};
    ::MapWindowPoints(m_hWnd, parent->GetSafeHwnd(), &origin, 1);
    POINT old{};
    ::SetViewportOrgEx(copy.Get(), -origin.x, -origin.y, &old);
    parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(copy.Get()), 0);
    ::SetViewportOrgEx(copy.Get(), old.x, old.y, nullptr);
  }
  if (m_hBackground) ::DeleteObject(m_hBackground);
  m_hBackground = captured;
}

void CPictureCtrl::DrawBackground(HDC dc) {
  if (!m_hBackground) return;
  BITMAP info{};
  ::GetObject(m_hBackground, sizeof info, &info);
  RBitmapDC source(dc, m_hBackground);
  if (source.Get()) ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

bool CPictureCtrl::SetBitmap(uint32_t resourceId) {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = LoadPicture(resourceId);
  m_ResourceId = resourceId;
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
  try {
    if (m_CaptureBackground) CaptureBackground(dc);
    DrawBackground(dc);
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
    RBitmapDC mask(dc, maskBitmap);
    const COLORREF transparent = ::GetPixel(source.Get(), 0, 0);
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

// The stippled look is made from the loaded bitmap, which may come from a module the
// resource manager does not know (the picker's).
void CPictureCtrl::DrawDisabled(HDC dc) {
  RBitmapImage image;
  try {
    image.Initialize(m_Width, m_Height, 24);
  } catch (YException) {
    return;
  }
  {
    RBitmapDC into(dc, image.GetSystemHandle());
    RBitmapDC from(dc, m_hBitmap);
    if (!into.Get() || !from.Get() || !::BitBlt(into.Get(), 0, 0, m_Width, m_Height, from.Get(), 0, 0, SRCCOPY))
      throw YException(kErrPictureCopy);
  }
  RBitmapImage mask;
  mask.Initialize(image.GetWidthInPixels(), image.GetHeightInPixels(), 1,
                  std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
  // Rows of alternating 0x55 and 0xAA: every other pixel is drawn.
  for (int32_t y = 0; y < mask.GetHeightInPixels(); ++y)
    for (int32_t x = 0; x < mask.GetWidthInPixels(); ++x)
      if ((x + y) & 1) mask.SetPixelColor(x, y, RSolidColor(kWhite));
  // The pixels left out show the dialog's background, not an earlier look.
  CWnd* parent = GetParent();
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
