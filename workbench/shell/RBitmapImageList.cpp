/*
 * Loads one bitmap, brings it to 8 bits per pixel and serves it as cells numbered left to right,
 * then down. Create works in order: image, depth, optional one-bit mask, and last the cell count,
 * which stays 0 on failure so that GetCellOrigin refuses each index. DrawCell starts with that
 * check, then cuts the cell, and its part of the mask when needed, into temporary images and
 * renders them.
 */
#include "RBitmapImageList.h"

#include "FrameworkErrors.h"
#include "RImageLibrary.h"

namespace {

// Cell (x, y, width, height) of `source` as an image of its own, same depth and colours.
RBitmapImage CutCell(const RBitmapImage& source, int32_t x, int32_t y, int32_t width, int32_t height) {
  RBitmapImage cell;
  cell.Initialize(width, height, source.GetBitDepth(), source.GetColorTable());
  const int bits = source.GetBitDepth();
  const int32_t sourceRows = source.GetHeightInPixels();
  // In a source 64 rows tall, the top row of a cell at y = 32 is stored row 64 - 1 - 32 = 31.
  for (int32_t row = 0; row < height; ++row) {
    // Rows are kept bottom-up.
    const uint8_t* from = source.GetRawData() + static_cast<size_t>(sourceRows - 1 - (y + row)) * source.GetRowBytes();
    uint8_t* to = cell.GetRawData() + static_cast<size_t>(height - 1 - row) * cell.GetRowBytes();
    for (int32_t column = 0; column < width; ++column) {
      for (int bit = 0; bit < bits; ++bit) {
        // Pixels are copied bit by bit, high bit first, so one loop serves both the 8-bit image
        // and the 1-bit mask. At 1 bit, column 10 is byte 1, bit 0x80 >> 2 = 0x20.
        const size_t fromBit = static_cast<size_t>(x + column) * bits + bit;
        const size_t toBit = static_cast<size_t>(column) * bits + bit;
        const bool set = from[fromBit / 8] & (0x80 >> (fromBit % 8));
        if (set)
          to[toBit / 8] |= static_cast<uint8_t>(0x80 >> (toBit % 8));
        else
          to[toBit / 8] &= static_cast<uint8_t>(~(0x80 >> (toBit % 8)));
      }
    }
  }
  return cell;
}

}  // namespace

bool RBitmapImageList::Create(uint32_t bitmapId, int32_t cellWidth, int32_t cellHeight, int32_t transparentColor) {
  // The earlier image and mask go first, so a failed call leaves an empty list and not the old
  // cells.
  Uninitialize();
  m_Mask.Uninitialize();
  m_HasMask = 0;
  m_CellCount = m_CellWidth = m_CellHeight = 0;
  if (cellWidth <= 0 || cellHeight <= 0) return false;
  try {
    Initialize(bitmapId);
  } catch (YException) {
    return false;
  }
  if (GetBitDepth() != 8 && !RImageLibrary::ChangeBitDepth(*this, 8)) {
    Uninitialize();
    return false;
  }
  if (transparentColor != kNoTransparentColor) {
    // The framework draws an image where its mask is black: the transparent colour is white.
    try {
      m_Mask.Initialize(GetWidthInPixels(), GetHeightInPixels(), 1,
                        std::vector<RGBQUAD>{{0, 0, 0, 0}, {255, 255, 255, 0}});
    } catch (YException) {
      throw YException(kErrMemory);
    }
    const RSolidColor transparent(static_cast<COLORREF>(transparentColor));
    for (int32_t y = 0; y < GetHeightInPixels(); ++y)
      for (int32_t x = 0; x < GetWidthInPixels(); ++x)
        if (GetPixelColor(x, y) == transparent) m_Mask.SetPixelColor(x, y, RSolidColor(kWhite));
    m_HasMask = 1;
  }
  m_CellWidth = cellWidth;
  m_CellHeight = cellHeight;
  // Only whole cells count: a 100 by 50 image with 32 by 16 cells gives 3 * 3 = 9, and the last 4
  // columns and 2 rows belong to none.
  m_CellCount = (GetHeightInPixels() / cellHeight) * (GetWidthInPixels() / cellWidth);
  return true;
}

bool RBitmapImageList::GetCellOrigin(int32_t index, int32_t& x, int32_t& y) const {
  if (index < 0 || index >= m_CellCount) return false;
  // Cannot be 0 here, since an index that passed the check means at least one whole cell fits.
  // With 3 per row, index 7 is column 1 of row 2.
  const int32_t perRow = GetWidthInPixels() / m_CellWidth;
  x = (index % perRow) * m_CellWidth;
  y = (index / perRow) * m_CellHeight;
  return true;
}

bool RBitmapImageList::DrawCell(RDrawingSurface& surface, int32_t index, const RRect<int32_t>& destination,
                                uint32_t mode) {
  int32_t x = 0, y = 0;
  if (!GetCellOrigin(index, x, y)) return false;
  // An unknown mode draws nothing yet gives true; false is kept for a bad index.
  if (mode != kOpaque && mode != kThroughMask) return true;
  RBitmapImage cell = CutCell(*this, x, y, m_CellWidth, m_CellHeight);
  // Without a mask, kThroughMask draws the cell opaque.
  if (m_HasMask && mode == kThroughMask)
    cell.RenderWithMask(surface, destination, CutCell(m_Mask, x, y, m_CellWidth, m_CellHeight));
  else
    cell.Render(surface, destination);
  return true;
}

void RBitmapImageList::GetCellSize(int32_t& width, int32_t& height) const {
  width = m_CellWidth;
  height = m_CellHeight;
}
