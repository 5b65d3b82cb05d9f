// The print job of banners: one banner panel printed as a grid of sheets, each sheet
// an item position that may be switched off.
#pragma once

#include "RPrintJob.h"

class RBannerPrintJob : public RPrintJob {
 public:
  ~RBannerPrintJob() override = default;
  void NextMergeEntry() override;
  int32_t GetPageCount() const override;
  int32_t GetTotalElementCount() const override;
  void CountMergeEntries() override;
  // Sheets across times sheets down; 1 in preview.
  int32_t GetTileCount() const override;
  // The tile: each sheet is chosen like an item position.
  int32_t GetCurrentRepeatIndex() const override { return m_TileIndex; }
  void RenderCurrentPanel() override;
  void PrintMergeEntries() override;
  void PrintTiles() override;
};
