// RBitmapListBox: an owner-drawn list box of fixed height whose items are resource
// ids, each shown as its string (and, optionally, its 32 x 32 bitmap).
#pragma once

#include <cstdint>

#include "mfc/CArray.h"
#include "mfc/CDC.h"
#include "mfc/CListBox.h"

class RBitmapListBox : public CListBox {
 public:
  explicit RBitmapListBox(bool showBitmaps = false);

  // Appends the id (its string shown) and keeps it as the item's data.
  void AddItem(uint32_t resourceId);
  void RemoveAllItems();
  int GetItemCount() const { return m_ItemCount; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 protected:
  // A fixed-height list measures before the object is attached: the height is set here.
  void PreSubclassWindow() override;

 private:
  void DrawText(CDC* dc, const CRect& item, uint32_t id, COLORREF text, COLORREF back);

  CDC m_MemoryDC;
  CArray<uint32_t, uint32_t> m_Items;
  int m_BitmapWidth = 0;
  int m_BitmapHeight = 0;
  int m_FontHeight = 18;
  int m_ItemCount = 0;
  bool m_ShowBitmaps = false;
  LOGFONT m_Font{};
};
