/*
 * Draws one bitmap stretched to the width of a placeholder control, at the bitmap's own height.
 * The bitmap is loaded when the dialog starts, painted through the screen palette and deleted with
 * the window.
 */
#include "RApplicationChildDialog.h"

#include "FrameworkUIHelpers.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"

BEGIN_MESSAGE_MAP(RApplicationChildDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RApplicationChildDialog::~RApplicationChildDialog() {
  if (m_hPicture) ::DeleteObject(m_hPicture);
}

BOOL RApplicationChildDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_hPicture = Load256Bitmap(kPictureId);
  if (CWnd* placeholder = GetDlgItem(1000)) {
    // GetWindowRect answers in screen coordinates, while OnPaint draws in client ones, hence the
    // conversion.
    placeholder->GetWindowRect(&m_PictureRect);
    ScreenToClient(&m_PictureRect);
  }
  return TRUE;
}

void RApplicationChildDialog::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(m_hWnd, &paint);
  HPALETTE old = ::SelectPalette(dc, tbitGetScreenPalette(), FALSE);
  ::RealizePalette(dc);
  if (m_hPicture) {
    BITMAP info{};
    ::GetObject(m_hPicture, sizeof info, &info);
    RBitmapDC source(dc, m_hPicture);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, m_PictureRect.left, m_PictureRect.top, m_PictureRect.Width(), info.bmHeight, source.Get(), 0, 0,
                 info.bmWidth, info.bmHeight, SRCCOPY);
  }
  ::SelectPalette(dc, old, FALSE);
  ::EndPaint(m_hWnd, &paint);
}

void RApplicationChildDialog::OnDestroy() {
  if (m_hPicture) ::DeleteObject(m_hPicture);
  // Cleared so that the destructor, which deletes any handle still held, does not delete this one
  // again.
  m_hPicture = nullptr;
  CDialog::OnDestroy();
}
