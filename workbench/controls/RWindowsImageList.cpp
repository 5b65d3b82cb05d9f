/*
 * Keeps a bitmap selected into its own memory DC and draws cells from it by horizontal offset.
 * Create loads the image and, for a transparent colour, derives a one-bit mask of the same size;
 * the disabled silhouette is built at the first disabled draw. DrawCell picks the drawing path
 * from the flags and adds the focus mark last. Image, mask and silhouette share one layout, so a
 * single source offset serves all three, and Release takes them down together.
 */
#include "RWindowsImageList.h"

#include "RScopedDrawing.h"
#include "mfc/Exceptions.h"

namespace {

// D ^ (S & (P ^ D)): the brush where the source is all ones, the destination elsewhere.
constexpr DWORD kPaintWhereSourceIsZero = 0x00E20746;

// Detaches before the CDC is destroyed, because a DC from GetDC must be given back with ReleaseDC,
// not deleted.
class ScreenDC {
 public:
  ScreenDC() { m_DC.Attach(::GetDC(nullptr)); }
  ~ScreenDC() { ::ReleaseDC(nullptr, m_DC.Detach()); }
  CDC* operator->() { return &m_DC; }
  CDC* get() { return &m_DC; }

 private:
  CDC m_DC;
};

}  // namespace

RWindowsImageList::~RWindowsImageList() { Release(); }

// Can run on an empty or half-built list, which Create relies on when it reloads or fails.
void RWindowsImageList::Release() {
  struct Pair {
    CDC& dc;
    HGDIOBJ& old;
    CBitmap& bitmap;
  };
  // Pair holds references, so the loop clears the members themselves. Each old bitmap is selected
  // back first, as GDI does not delete a bitmap that is still selected into a DC.
  for (Pair p : {Pair{m_ImageDC, m_hOldImage, m_Image}, Pair{m_MaskDC, m_hOldMask, m_Mask},
                 Pair{m_DisabledDC, m_hOldDisabled, m_Disabled}}) {
    if (p.dc.GetSafeHdc()) {
      if (p.old) ::SelectObject(p.dc, p.old);
      p.dc.DeleteDC();
    }
    p.old = nullptr;
    p.bitmap.DeleteObject();
  }
  m_CellWidth = m_CellHeight = 0;
  m_CellCount = 0;
  m_TransparentColor = kNoTransparentColor;
}

bool RWindowsImageList::Create(uint32_t bitmapId, int cellWidth, COLORREF transparentColor) {
  Release();
  // The previous image is already gone here, so a refused width leaves the list empty.
  if (cellWidth <= 0) return false;
  ScreenDC screen;
  if (!m_Image.LoadBitmap(bitmapId) || !m_ImageDC.CreateCompatibleDC(screen.get())) {
    Release();
    AfxThrowResourceException();
  }
  m_hOldImage = ::SelectObject(m_ImageDC, m_Image);
  BITMAP info{};
  m_Image.GetBitmap(&info);
  if (transparentColor != kNoTransparentColor) {
    // A colour-to-mono copy gives 1 where the pixel has the background colour.
    if (!m_MaskDC.CreateCompatibleDC(screen.get()) || !m_Mask.CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr)) {
      Release();
      AfxThrowResourceException();
    }
    m_hOldMask = ::SelectObject(m_MaskDC, m_Mask);
    const COLORREF oldBack = m_ImageDC.SetBkColor(transparentColor);
    m_MaskDC.BitBlt(0, 0, info.bmWidth, info.bmHeight, &m_ImageDC, 0, 0, SRCCOPY);
    m_ImageDC.SetBkColor(oldBack);
  }
  m_TransparentColor = transparentColor;
  m_CellWidth = cellWidth;
  m_CellHeight = info.bmHeight;
  // The division drops a partial last cell: an image 100 pixels wide with 16-pixel cells gives 6,
  // and 4 pixels stay unused.
  m_CellCount = static_cast<uint16_t>(info.bmWidth / cellWidth);
  return true;
}

// Disabled wins over transparent, and a transparent request without a mask is drawn opaque. With 6
// cells, index 5 is the last one drawn.
int RWindowsImageList::DrawCell(CDC* dc, int x, int y, int index, uint32_t flags) {
  if (!dc || !m_ImageDC.GetSafeHdc() || index < 0 || index >= m_CellCount) return 0;
  const int sourceX = index * m_CellWidth;
  if (flags & kDisabled)
    DrawDisabled(dc, x, y, sourceX);
  else if ((flags & kTransparent) && m_MaskDC.GetSafeHdc())
    DrawTransparent(dc, x, y, sourceX);
  else
    dc->BitBlt(x, y, m_CellWidth, m_CellHeight, &m_ImageDC, sourceX, m_Row * m_CellHeight, SRCCOPY);
  if (flags & kFocus) {
    // For a 16 x 16 cell at (0, 0) this is the rectangle (1, 2) to (14, 15). DrawFocusRect
    // inverts, so a second call on the same spot would remove the mark.
    RECT focus{x + 1, y + 2, x + m_CellWidth - 2, y + m_CellHeight - 1};
    dc->DrawFocusRect(&focus);
  }
  return 1;
}

// Clears the destination under the picture, then XORs in a copy whose transparent pixels are
// black. A transparent pixel gives D ^ 0 = D, a picture pixel 0 ^ P = P.
void RWindowsImageList::DrawTransparent(CDC* dc, int x, int y, int sourceX) {
  CDC copyDC;
  CBitmap copy;
  // The format comes from m_ImageDC, because copyDC still holds its initial monochrome bitmap. On
  // failure the cell is silently left undrawn.
  if (!copyDC.CreateCompatibleDC(dc) || !copy.CreateCompatibleBitmap(&m_ImageDC, m_CellWidth, m_CellHeight)) return;
  RSelectObject selected(copyDC, copy.GetSafeHandle());
  copyDC.BitBlt(0, 0, m_CellWidth, m_CellHeight, &m_ImageDC, sourceX, 0, SRCCOPY);
  // Mono to colour: mask bits 1 take the background colour, 0 the text colour.
  copyDC.SetBkColor(RGB(0, 0, 0));
  copyDC.SetTextColor(RGB(255, 255, 255));
  copyDC.BitBlt(0, 0, m_CellWidth, m_CellHeight, &m_MaskDC, sourceX, 0, SRCAND);
  // The colours belong to the caller's DC, so they are put back after the mask copy.
  const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
  const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
  dc->BitBlt(x, y, m_CellWidth, m_CellHeight, &m_MaskDC, sourceX, 0, SRCAND);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
  dc->BitBlt(x, y, m_CellWidth, m_CellHeight, &copyDC, 0, 0, SRCINVERT);
}

// Makes one silhouette for the whole image, kept until Release: 1 for background, 0 for picture.
// White pixels of the picture also count as background, and without a mask they are the only ones
// that do.
void RWindowsImageList::BuildDisabledLook() {
  BITMAP info{};
  m_Image.GetBitmap(&info);
  ScreenDC screen;
  CDC whitenedDC;
  CBitmap whitened;
  if (!whitenedDC.CreateCompatibleDC(screen.get()) ||
      !whitened.CreateCompatibleBitmap(screen.get(), info.bmWidth, info.bmHeight) ||
      !m_DisabledDC.CreateCompatibleDC(screen.get()) ||
      !m_Disabled.CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr))
    AfxThrowResourceException();
  RSelectObject selected(whitenedDC, whitened.GetSafeHandle());
  whitenedDC.BitBlt(0, 0, info.bmWidth, info.bmHeight, &m_ImageDC, 0, 0, SRCCOPY);
  if (m_MaskDC.GetSafeHdc()) {
    // Transparent pixels (mask 1) become white.
    whitenedDC.SetBkColor(RGB(255, 255, 255));
    whitenedDC.SetTextColor(RGB(0, 0, 0));
    // ORs the mask in: white where it is 1, while black elsewhere leaves the image as it was.
    whitenedDC.BitBlt(0, 0, info.bmWidth, info.bmHeight, &m_MaskDC, 0, 0, SRCPAINT);
  }
  m_hOldDisabled = ::SelectObject(m_DisabledDC, m_Disabled);
  whitenedDC.SetBkColor(RGB(255, 255, 255));
  m_DisabledDC.BitBlt(0, 0, info.bmWidth, info.bmHeight, &whitenedDC, 0, 0, SRCCOPY);
}

void RWindowsImageList::DrawDisabled(CDC* dc, int x, int y, int sourceX) {
  if (!m_DisabledDC.GetSafeHdc()) BuildDisabledLook();
  // The operation paints where the source reads white: silhouette bits 0 (the picture)
  // must come out white, so 0 takes the text colour white and 1 the background black.
  const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 0));
  const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
  struct Pass {
    int sysColor, dx;
  };
  // The highlight goes first, one pixel right and down, and the shadow over it: for a cell at (10,
  // 10) they start at (11, 11) and (10, 10). In the other order the highlight would cover parts of
  // the shadow.
  for (Pass pass : {Pass{COLOR_3DHILIGHT, 1}, Pass{COLOR_3DSHADOW, 0}}) {
    CBrush brush;
    brush.CreateSolidBrush(::GetSysColor(pass.sysColor));
    // Declared after the brush, so the selection ends before the brush is destroyed.
    RSelectObject selected(*dc, brush.GetSafeHandle());
    dc->BitBlt(x + pass.dx, y + pass.dx, m_CellWidth, m_CellHeight, &m_DisabledDC, sourceX, 0,
               kPaintWhereSourceIsZero);
  }
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

// Both are 0 until Create has succeeded.
void RWindowsImageList::GetCellSize(int& width, int& height) const {
  width = m_CellWidth;
  height = m_CellHeight;
}
