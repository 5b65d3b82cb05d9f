// RPresetGridCtrl: a grid of preset pictures loaded from a run of bitmap resources,
// each centred in its cell on white, the chosen one framed in the highlight colour.
// It owns the bitmaps it holds.
#pragma once

#include "RGridCtrl.h"

class RPresetGridCtrl : public RGridCtrl<HBITMAP> {
 public:
  RPresetGridCtrl() : RGridCtrl<HBITMAP>(8) {}
  ~RPresetGridCtrl() override;
  RPresetGridCtrl(const RPresetGridCtrl&) = delete;
  RPresetGridCtrl& operator=(const RPresetGridCtrl&) = delete;

  // Adds the bitmaps `first` to `last` in order, after what the grid holds. False at
  // the first id without a bitmap (or without memory); the bitmaps loaded before it
  // stay.
  bool LoadPresets(UINT first, UINT last);
  // Deletes every bitmap and empties the grid.
  void RemoveAll();

  COLORREF GetGridBackgroundColor() const override { return RGB(255, 255, 255); }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  // The cell is the size of the item's bitmap.
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 private:
  void DeleteBitmaps();
};
