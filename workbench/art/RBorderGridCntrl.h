// The border browser's thumbnail grid: borders drawn narrow or wide, each in a square
// so that the band shows as it would on a page.
#pragma once

#include <cstdint>

#include "RBackdropGridCntrl.h"

class RBorderGridCntrl : public RBackdropGridCntrl {
 public:
  using RBackdropGridCntrl::RBackdropGridCntrl;

  // A change draws every thumbnail again; the same value does nothing.
  void SetWide(uint32_t wide);
  uint32_t GetWide() const { return m_Wide; }

  // Thumbnails get the grid's band width and a square shape.
  RComponentDocument* CreateComponentForItem(int index, bool thumbnail) override;

 private:
  uint32_t m_Wide = 0;
};
