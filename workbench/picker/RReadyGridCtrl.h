// The grid of the ready-mades a search found, each shown by the thumbnail stored in its
// project, with its name under it in the grid font; the scroll caption names the row
// under the dragged thumb.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RChunkStorage.h"
#include "RCollectionGridBase.h"
#include "RGridScrollCaption.h"
#include "SearchResult.h"

class RReadyGridCtrl : public RCollectionGridBase {
 public:
  RReadyGridCtrl() : RCollectionGridBase(kGridStyleFitCells) {}

  // The results shown, not owned, one item each (no list-box entries); clears the
  // selection and scrolls to the top.
  void SetSearchResults(const RArray<SearchResult>* results) override;
  int GetItemCount() const { return GetResultCount(); }
  const char* GetItemName(int index) const { return GetResultName(index); }
  uint16_t GetItemId(int index) const;
  // The kit id in the item's ready-made header.
  int32_t GetItemPrimaryId(int index) const;
  // A new storage over the item's project, which the caller deletes; null for none.
  RChunkStorage* OpenItemStorage(int index) const;

  COLORREF GetGridBackgroundColor() const override { return kBackground; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT) override {}

  static constexpr COLORREF kBackground = 0xCFF0D0;

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  RGridScrollCaption m_ScrollCaption;
};
