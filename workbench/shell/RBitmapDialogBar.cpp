/*
 * Paints a dialog bar's background from one bitmap it owns and shares the screen palette with
 * other windows. Palette and activation messages set two flags; the next paint reads one of them
 * to select the palette as a background or a foreground one.
 */
#include "RBitmapDialogBar.h"

#include "FrameworkUIHelpers.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"
#include "mfc/CDC.h"

BEGIN_MESSAGE_MAP(RBitmapDialogBar, RDialogBar)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_PALETTECHANGED()
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

RBitmapDialogBar::~RBitmapDialogBar() {
  if (m_hBackground) ::DeleteObject(m_hBackground);
}

void RBitmapDialogBar::SetBackgroundBitmap(uint32_t resourceId) {
  if (m_hBackground) ::DeleteObject(m_hBackground);
  // Cleared at once, so that id 0 or a failed load leaves no stale handle for the destructor.
  m_hBackground = nullptr;
  m_BackgroundId = resourceId;
  if (resourceId) m_hBackground = Load256Bitmap(resourceId);
  if (m_hWnd) Invalidate();
}

// Claims the erase as done, which leaves the drawing to OnPaint and avoids a flash of the plain
// background.
BOOL RBitmapDialogBar::OnEraseBkgnd(CDC*) { return TRUE; }

void RBitmapDialogBar::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  HPALETTE old = ::SelectPalette(dc, tbitGetScreenPalette(), m_ForceBackground != 0);
  ::RealizePalette(dc);
  if (m_BackgroundId && m_hBackground) {
    CRect client;
    GetClientRect(&client);
    BITMAP info{};
    ::GetObject(m_hBackground, sizeof info, &info);
    RBitmapDC source(dc, m_hBackground);
    // A bitmap 30 tall on a bar 100 tall is drawn at 0, 30, 60 and 90. The test for a positive
    // height matters, as a step of 0 would never end the loop.
    if (info.bmHeight < client.Height() && info.bmHeight > 0) {
      for (int y = 0; y < client.Height(); y += info.bmHeight)
        ::BitBlt(dc, 0, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
    } else {
      ::SetStretchBltMode(dc, COLORONCOLOR);
      ::StretchBlt(dc, 0, 0, client.Width(), client.Height(), source.Get(), 0, 0, info.bmWidth, info.bmHeight,
                   SRCCOPY);
    }
  }
  ::SelectPalette(dc, old, m_ForceBackground != 0);
  // The request holds for one paint.
  m_ForceBackground = 0;
  ::EndPaint(m_hWnd, &paint);
}

void RBitmapDialogBar::OnPaletteChanged(CWnd* changer) {
  // Its own change is ignored: repainting for it would realize the palette again and could repeat
  // without end.
  if (changer != this && !m_Active) {
    m_ForceBackground = 1;
    Invalidate();
  }
}

void RBitmapDialogBar::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  RDialogBar::OnActivate(state, other, minimized);
  if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
    m_ForceBackground = 0;
    Invalidate();
    m_Active = 1;
  } else {
    m_Active = 0;
  }
}
