/*
 * Builds one wide bitmap of equal cells and copies single cells from it to a device context.
 * Create must come first: it makes the strip and the memory context that holds it, while Add fills
 * cells from left to right and DrawCell reads them back. The strip stays selected in its context
 * from Create until Release.
 */
#include "RWindowsImage.h"

#include "RBitmapImage.h"
#include "RScopedDrawing.h"

RWindowsImage::~RWindowsImage() { Release(); }

void RWindowsImage::Release() {
  if (m_StripDC.GetSafeHdc()) {
    // A bitmap cannot be deleted while it is selected in a device context, so the original one
    // goes back in before the context and then the strip are deleted.
    if (m_hOldStrip) ::SelectObject(m_StripDC, m_hOldStrip);
    m_StripDC.DeleteDC();
  }
  m_hOldStrip = nullptr;
  m_Strip.DeleteObject();
  m_CellWidth = m_CellHeight = 0;
  m_Capacity = m_Count = 0;
}

int RWindowsImage::Create(uint16_t capacity, uint32_t sizingBitmapId) {
  Release();
  CBitmap sizing;
  if (!sizing.LoadBitmap(sizingBitmapId)) return 0;
  BITMAP info{};
  sizing.GetBitmap(&info);
  CDC screen;
  screen.Attach(::GetDC(nullptr));
  const bool made = m_StripDC.CreateCompatibleDC(&screen) &&
                    m_Strip.CreateCompatibleBitmap(&screen, capacity * info.bmWidth, info.bmHeight);
  ::ReleaseDC(nullptr, screen.Detach());
  // Release also clears up the half-made case, where the context exists but the bitmap does not.
  if (!made) {
    Release();
    return 0;
  }
  // The bitmap replaced here is kept for Release to select again.
  m_hOldStrip = static_cast<HBITMAP>(::SelectObject(m_StripDC, m_Strip));
  m_CellWidth = info.bmWidth;
  m_CellHeight = info.bmHeight;
  m_Capacity = capacity;
  return 1;
}

bool RWindowsImage::Add(uint32_t bitmapId) {
  // Past the capacity the next cell would lie outside the strip.
  if (!m_StripDC.GetSafeHdc() || m_Count >= m_Capacity) return false;
  if (HBITMAP picture = Load256Bitmap(bitmapId)) {
    BITMAP info{};
    ::GetObject(picture, sizeof info, &info);
    {
      // The inner scope ends the source context's use of the picture before the picture is deleted
      // below.
      RBitmapDC source(m_StripDC, picture);
      ::SetStretchBltMode(m_StripDC, COLORONCOLOR);
      ::StretchBlt(m_StripDC, m_Count * m_CellWidth, 0, m_CellWidth, m_CellHeight, source.Get(), 0, 0, info.bmWidth,
                   info.bmHeight, SRCCOPY);
    }
    ::DeleteObject(picture);
  }
  // Counted even when nothing was drawn, so later pictures keep their expected cell numbers.
  ++m_Count;
  return true;
}

bool RWindowsImage::DrawCell(CDC* dc, int x, int y, int index) {
  // The limit is the capacity, not the count, so a cell that has not been added yet can be drawn
  // too.
  if (!dc || !m_StripDC.GetSafeHdc() || index < 0 || index >= m_Capacity) return false;
  // With cells 16 wide, index 3 is copied from x = 48 of the strip.
  return dc->BitBlt(x, y, m_CellWidth, m_CellHeight, &m_StripDC, index * m_CellWidth, 0, SRCCOPY);
}

void RWindowsImage::GetCellSize(int& width, int& height) const {
  width = m_CellWidth;
  height = m_CellHeight;
}
