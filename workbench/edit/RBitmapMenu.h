// RBitmapMenu: a popup menu whose owner-drawn items are bitmaps, the bitmap resource
// of each item's command id; menu breaks start new columns.
#pragma once

#include <cstdint>

#include "mfc/CDC.h"
#include "mfc/CMenu.h"

class RBitmapMenu : public CMenu {
 public:
  RBitmapMenu();
  RBitmapMenu(int bitmapWidth, int bitmapHeight);
  ~RBitmapMenu() override;

  // Appends an owner-drawn item; MF_MENUBARBREAK or MF_MENUBREAK in `breakFlags`
  // starts a new column with it. Other flags are ignored.
  void AddItem(UINT commandId, UINT breakFlags = 0);
  // The height of the tallest column plus the frame, to place the menu above a point.
  virtual int GetHeight() const;
  // The columns' widths plus the frame, to right-align the menu with a point.
  int GetWidth() const { return m_Columns * m_BitmapWidth + 6; }
  int GetItemCount() const { return m_ItemCount; }

  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

 protected:
  virtual int GetItemHeight() const { return m_BitmapHeight + 2; }
  // Copies bitmap `bitmapId` centred at the item's top; false when it does not load.
  bool DrawItemBitmap(CDC* dc, const CRect& item, UINT bitmapId);
  static UINT BreakOf(UINT flags);

  CDC m_MemoryDC;
  int m_ItemCount = 0;
  int m_Columns = 1;
  int m_ItemsInColumn = 0;
  int m_MostItemsInColumn = 0;
  int m_BitmapWidth = 82;
  int m_BitmapHeight = 82;
};
