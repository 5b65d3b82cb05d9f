// A true-colour memory canvas for drawing tests: a DC with a bitmap selected, read
// back pixel by pixel.
#pragma once

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(200, 200, 200)) {
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    m_DC.CreateCompatibleDC(&screen);
    m_Bitmap.CreateCompatibleBitmap(&screen, width, height);
    ::ReleaseDC(nullptr, screen.Detach());
    m_Old = m_DC.SelectObject(&m_Bitmap);
    m_DC.FillSolidRect(0, 0, width, height, fill);
  }
  ~Canvas() { m_DC.SelectObject(m_Old); }
  CDC* dc() { return &m_DC; }
  COLORREF At(int x, int y) const { return m_DC.GetPixel(x, y); }

 private:
  CDC m_DC;
  CBitmap m_Bitmap;
  CBitmap* m_Old = nullptr;
};
