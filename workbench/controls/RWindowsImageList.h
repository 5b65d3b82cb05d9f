// RWindowsImageList: one bitmap resource cut into a row of equal cells, drawn opaque,
// through a transparent colour, with the embossed disabled look, or with a focus mark.
#pragma once

#include <cstdint>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class RWindowsImageList {
 public:
  static constexpr COLORREF kNoTransparentColor = 0xFF000000;
  enum DrawFlags : uint32_t { kTransparent = 1, kDisabled = 2, kFocus = 4 };

  RWindowsImageList() = default;
  ~RWindowsImageList();
  RWindowsImageList(const RWindowsImageList&) = delete;
  RWindowsImageList& operator=(const RWindowsImageList&) = delete;

  // Throws the MFC resource exception when the bitmap or a context cannot be had.
  // False for a cell width that is not positive.
  bool Create(uint32_t bitmapId, int cellWidth, COLORREF transparentColor = kNoTransparentColor);
  // Returns 1; 0 for an index outside the image.
  int DrawCell(CDC* dc, int x, int y, int index, uint32_t flags);
  void GetCellSize(int& width, int& height) const;
  uint16_t GetCellCount() const { return m_CellCount; }

 private:
  void Release();
  void BuildDisabledLook();
  void DrawTransparent(CDC* dc, int x, int y, int sourceX);
  void DrawDisabled(CDC* dc, int x, int y, int sourceX);

  CBitmap m_Image, m_Mask, m_Disabled;
  HGDIOBJ m_hOldImage = nullptr, m_hOldMask = nullptr, m_hOldDisabled = nullptr;
  CDC m_ImageDC, m_MaskDC, m_DisabledDC;
  int m_CellWidth = 0;
  int m_CellHeight = 0;
  COLORREF m_TransparentColor = kNoTransparentColor;
  uint16_t m_CellCount = 0;
  uint16_t m_Row = 0;
};
