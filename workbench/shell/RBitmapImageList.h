// RBitmapImageList: one 256-colour bitmap resource cut into a grid of equal cells,
// drawn on a framework surface, optionally through a mask of one transparent colour.
#pragma once

#include <cstdint>

#include "RBitmapImage.h"

class RBitmapImageList : public RBitmapImage {
 public:
  static constexpr int32_t kNoTransparentColor = -1;
  enum DrawMode : uint32_t { kOpaque = 0, kThroughMask = 1 };

  RBitmapImageList() = default;

  // False when the bitmap does not load or a cell size is not positive; throws
  // kErrMemory when the mask cannot be made.
  bool Create(uint32_t bitmapId, int32_t cellWidth, int32_t cellHeight, int32_t transparentColor = kNoTransparentColor);
  // False, drawing nothing, for an index outside 0 to GetCellCount() - 1.
  bool DrawCell(RDrawingSurface& surface, int32_t index, const RRect<int32_t>& destination, uint32_t mode);

  void GetCellSize(int32_t& width, int32_t& height) const;
  int32_t GetCellCount() const { return m_CellCount; }
  bool HasMask() const { return m_HasMask != 0; }
  // Top-left corner of cell `index` in the image; false outside the cells.
  bool GetCellOrigin(int32_t index, int32_t& x, int32_t& y) const;

 private:
  RBitmapImage m_Mask;
  int32_t m_CellWidth = 0;
  int32_t m_CellHeight = 0;
  uint8_t m_HasMask = 0;
  int32_t m_CellCount = 0;
};
