/*
 * Counts columns and items while a popup menu is filled, then answers the menu's measure and draw
 * requests with one bitmap for each item. A single memory context, made in the constructor, serves
 * every draw and holds a bitmap only for the length of a blit.
 */
#include "RBitmapMenu.h"

#include <algorithm>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"
#include "mfc/CGdiObject.h"

RBitmapMenu::RBitmapMenu() : RBitmapMenu(82, 82) {}

RBitmapMenu::RBitmapMenu(int bitmapWidth, int bitmapHeight) : m_BitmapWidth(bitmapWidth), m_BitmapHeight(bitmapHeight) {
  m_MemoryDC.CreateCompatibleDC(nullptr);
}

RBitmapMenu::~RBitmapMenu() {
  // Detaching first leaves the base class no handle to destroy a second time.
  if (HMENU menu = Detach()) ::DestroyMenu(menu);
}

UINT RBitmapMenu::BreakOf(UINT flags) {
  if (flags == MF_MENUBARBREAK || flags == MF_MENUBREAK) return flags;
  return 0;
}

void RBitmapMenu::AddItem(UINT commandId, UINT breakFlags) {
  const UINT columnBreak = BreakOf(breakFlags);
  AppendMenu(MF_OWNERDRAW | columnBreak, commandId, nullptr);
  if (columnBreak) {
    // Only finished columns reach the maximum, so GetHeight also looks at the current one. Three
    // items, then a break and five items give max(5, 3) * 84 + 6 = 426 at the default size.
    m_MostItemsInColumn = std::max(m_MostItemsInColumn, m_ItemsInColumn);
    m_ItemsInColumn = 0;
    // A break on the very first item opens no further column, because the count already starts at
    // 1.
    if (m_ItemCount > 0) ++m_Columns;
  }
  ++m_ItemsInColumn;
  ++m_ItemCount;
}

int RBitmapMenu::GetHeight() const { return std::max(m_ItemsInColumn, m_MostItemsInColumn) * GetItemHeight() + 6; }

void RBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemWidth = static_cast<UINT>(m_BitmapWidth);
  measureItem->itemHeight = static_cast<UINT>(m_BitmapHeight + 2);
}

bool RBitmapMenu::DrawItemBitmap(CDC* dc, const CRect& item, UINT bitmapId) {
  HBITMAP bitmap = Load256Bitmap(bitmapId);
  if (!bitmap) return false;
  {
    // The inner scope ends the selection before DeleteObject, which fails on a bitmap still
    // selected into a context.
    RSelectObject selected(m_MemoryDC, bitmap);
    dc->BitBlt(item.CenterPoint().x - m_BitmapWidth / 2, item.top + 2, m_BitmapWidth, m_BitmapHeight, &m_MemoryDC, 0,
               0, SRCCOPY);
  }
  ::DeleteObject(bitmap);
  return true;
}

void RBitmapMenu::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  try {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    if (drawItem->itemAction & ODA_DRAWENTIRE) DrawItemBitmap(dc, item, drawItem->itemID);
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    // The highlight frame is drawn on a full draw or a selection change. Losing the selection
    // paints the same frame in the menu colour, which wipes it without redrawing the bitmap.
    if (selected && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
      CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
      dc->FrameRect(&item, &frame);
    } else if (!selected && (drawItem->itemAction & ODA_SELECT)) {
      CBrush frame(::GetSysColor(COLOR_MENU));
      dc->FrameRect(&item, &frame);
    }
  } catch (...) {
    // The only failure drawing an item can have is memory: reported, and the item stays blank.
    ReportException(kErrMemory);
  }
}
