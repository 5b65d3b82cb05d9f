// RWindowsImage: a strip of equal cells assembled from separate bitmap resources,
// each stretched into the next cell.
#pragma once

#include <cstdint>

#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class RWindowsImage {
 public:
  RWindowsImage() = default;
  ~RWindowsImage();
  RWindowsImage(const RWindowsImage&) = delete;
  RWindowsImage& operator=(const RWindowsImage&) = delete;

  // Releases a previous strip; the cell size is that of `sizingBitmapId`. Returns 1;
  // 0 when the sizing bitmap does not load or the strip cannot be made.
  int Create(uint16_t capacity, uint32_t sizingBitmapId);
  // Stretches the bitmap into the next cell and counts it (a missing bitmap leaves
  // the cell empty and still counts). False, adding nothing, once the strip is full.
  bool Add(uint32_t bitmapId);
  // Copies cell `index` to (x, y); false for an index outside the strip.
  bool DrawCell(CDC* dc, int x, int y, int index);

  void GetCellSize(int& width, int& height) const;
  uint16_t GetCapacity() const { return m_Capacity; }
  uint16_t GetCount() const { return m_Count; }

 private:
  void Release();

  CBitmap m_Strip;
  HBITMAP m_hOldStrip = nullptr;
  CDC m_StripDC;
  int m_CellWidth = 0;
  int m_CellHeight = 0;
  uint16_t m_Capacity = 0;
  uint16_t m_Count = 0;
};
