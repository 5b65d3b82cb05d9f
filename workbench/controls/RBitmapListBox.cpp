/*
 * Draws a list whose items carry nothing but a resource id, from which the caption and, if wanted,
 * a bitmap are loaded at each drawing. Adding an item hands the id to Windows as item data, and
 * drawing gets it back from there. The bitmap and the caption occupy separate parts of a row, so a
 * change of selection repaints the caption's part and the row's frame but not the bitmap.
 */
#include "RBitmapListBox.h"

#include <cstring>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"
#include "mfc/CGdiObject.h"
#include "mfc/CString.h"

RBitmapListBox::RBitmapListBox(bool showBitmaps) : m_ShowBitmaps(showBitmaps) {
  m_MemoryDC.CreateCompatibleDC(nullptr);
  // Without bitmaps the width stays 0, so captions begin 10 pixels into the row instead of 42.
  if (showBitmaps) m_BitmapWidth = m_BitmapHeight = 32;
  // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the name stays
  // terminated.
  std::strncpy(m_Font.lfFaceName, "Techno", LF_FACESIZE - 1);
  m_Font.lfHeight = m_FontHeight;
  m_Font.lfWeight = FW_NORMAL;
  m_Font.lfCharSet = DEFAULT_CHARSET;
}

void RBitmapListBox::AddItem(uint32_t resourceId) {
  m_Items.Add(resourceId);
  // The id travels in the place of a string pointer. This relies on an owner-drawn list without
  // LBS_HASSTRINGS, which keeps the value as item data; with that style Windows would read it as
  // an address.
  SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(resourceId));
  ++m_ItemCount;
}

void RBitmapListBox::RemoveAllItems() {
  m_Items.RemoveAll();
  ResetContent();
  m_ItemCount = 0;
}

void RBitmapListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID()), 0, 0, 0, 0};
  MeasureItem(&measure);
  // In a list of fixed height, setting the height at index 0 sets it for the whole list.
  SetItemHeight(0, measure.itemHeight);
}

void RBitmapListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  // Two pixels above and below the content: 36 with bitmaps, 22 with text at the default font
  // height.
  measureItem->itemHeight = static_cast<UINT>((m_ShowBitmaps ? 32 : m_FontHeight) + 4);
}

void RBitmapListBox::DrawText(CDC* dc, const CRect& item, uint32_t id, COLORREF text, COLORREF back) {
  CString caption;
  caption.LoadString(id);
  CFont font;
  font.CreateFontIndirect(&m_Font);
  RSelectObject selected(*dc, font.GetSafeHandle());
  const COLORREF oldText = dc->SetTextColor(text);
  const COLORREF oldBack = dc->SetBkColor(back);
  // Centred by the font height: in a row of 36 the text starts (36 - 18) / 2 = 9 pixels down.
  dc->TextOut(item.left + m_BitmapWidth + 10, item.top + (item.Height() - m_FontHeight) / 2, caption);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

void RBitmapListBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  try {
    // Windows passes -1 when the list is empty and there is no item to draw.
    if (drawItem->itemID == static_cast<UINT>(-1)) return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    const auto id = static_cast<uint32_t>(drawItem->itemData);
    if (m_ShowBitmaps && (drawItem->itemAction & ODA_DRAWENTIRE)) {
      if (HBITMAP bitmap = Load256Bitmap(id)) {
        {
          // The inner block puts the old bitmap back into the memory DC first, since a bitmap
          // still selected into a DC cannot be deleted.
          RSelectObject selected(m_MemoryDC, bitmap);
          dc->BitBlt(item.left + 2, item.top + 2, 32, 32, &m_MemoryDC, 0, 0, SRCCOPY);
        }
        ::DeleteObject(bitmap);
      }
    }
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    // Starts 34 pixels in when bitmaps are shown, just past the bitmap's pixels 2 to 33, so
    // filling it leaves the bitmap intact.
    const CRect band(item.left + m_BitmapWidth + 10 - 8, item.top, item.right, item.bottom);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW), windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    if (selected && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
      const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
      dc->FillSolidRect(&band, highlight);
      CBrush frame(highlight);
      dc->FrameRect(&item, &frame);
      DrawText(dc, item, id, ::GetSysColor(COLOR_HIGHLIGHTTEXT), highlight);
    } else if (drawItem->itemAction & ODA_SELECT) {
      // Deselection: the band and the frame are painted over in the window colour to remove the
      // highlight.
      dc->FillSolidRect(&band, window);
      CBrush frame(window);
      dc->FrameRect(&item, &frame);
      DrawText(dc, item, id, windowText, window);
    } else if (drawItem->itemAction & ODA_DRAWENTIRE) {
      DrawText(dc, item, id, windowText, window);
    }
  } catch (...) {
    // The only failure drawing an item can have is memory: reported, and the item stays blank.
    ReportException(kErrMemory);
  }
}
