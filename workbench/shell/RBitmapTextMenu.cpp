/*
 * Draws menu items as a bitmap with an optional caption below it. Captions are stored by command
 * id as items are added, and the constructor measures the caption font once, so that MeasureItem
 * has a width ready. DrawItem picks the bitmap, the colours and the frame from the item's state
 * and leaves the text to DrawCaption.
 */
#include "RBitmapTextMenu.h"

#include <algorithm>
#include <cstring>

#include "ErrorCodes.h"
#include "RAlert.h"
#include "RScopedDrawing.h"
#include "mfc/CGdiObject.h"
#include "mfc/CString.h"

RBitmapTextMenu::RBitmapTextMenu() : RBitmapTextMenu(82, 82) {}

RBitmapTextMenu::RBitmapTextMenu(int bitmapWidth, int bitmapHeight)
    : RBitmapMenu(bitmapWidth, bitmapHeight), m_Captions(10) {
  m_Captions.InitHashTable(17);
  m_CaptionDC.CreateCompatibleDC(nullptr);
  CString face;
  face.LoadString(kCaptionFaceString);
  std::strncpy(m_CaptionFont.lfFaceName, face, LF_FACESIZE - 1);
  m_CaptionFont.lfHeight = m_CaptionHeightSetting;
  m_CaptionFont.lfWeight = FW_NORMAL;
  m_CaptionFont.lfCharSet = DEFAULT_CHARSET;
  CFont font;
  font.CreateFontIndirect(&m_CaptionFont);
  CSize letter;
  {
    // The inner block ends the selection before the local font is destroyed, as GDI does not
    // delete a font that is still selected.
    RSelectObject selected(m_MemoryDC, font.GetSafeHandle());
    letter = m_MemoryDC.GetTextExtent("I", 1);
  }
  // A fixed allowance of 40 letters, whatever the captions' real lengths: an "I" 4 pixels wide
  // gives 160, which then beats an 82-pixel bitmap in MeasureItem.
  m_CaptionWidth = 40 * letter.cx;
  m_CaptionLineHeight = letter.cy + 3;
}

RBitmapTextMenu::~RBitmapTextMenu() { m_Captions.RemoveAll(); }

void RBitmapTextMenu::AddItem(UINT commandId, const RMBCString& caption, UINT breakFlags) {
  RBitmapMenu::AddItem(commandId, breakFlags);
  // An empty caption is not stored, so the lookup in DrawCaption fails and the item shows its
  // bitmap alone.
  if (!caption.IsEmpty()) m_Captions.SetAt(commandId, caption);
}

void RBitmapTextMenu::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemWidth = static_cast<UINT>(std::max(m_BitmapWidth, m_CaptionWidth));
  measureItem->itemHeight = static_cast<UINT>(GetItemHeight());
}

// DrawText centres by its own flags and expects left and top alignment, so the centred alignment
// set by DrawItem is replaced here and put back afterwards, like the colours and the mode.
void RBitmapTextMenu::DrawCaption(CDC* dc, const CRect& item, UINT commandId, COLORREF text, COLORREF back) {
  RMBCString caption;
  if (!m_ShowCaptions || !m_Captions.Lookup(commandId, caption)) return;
  const COLORREF oldText = dc->SetTextColor(text);
  const COLORREF oldBack = dc->SetBkColor(back);
  const int oldMode = dc->SetBkMode(OPAQUE);
  // Centred under the bitmap with its mnemonic underlined, as a menu shows it.
  const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
  // Leaves 2 pixels under the bitmap: with the item's top at 100 and a bitmap 82 tall, the text
  // starts at 184.
  CRect line(item.left, item.top + m_BitmapHeight + 2, item.right, item.bottom);
  dc->DrawText(caption.GetBuffer(), static_cast<int>(std::strlen(caption.GetBuffer())), &line,
               DT_CENTER | DT_TOP | DT_SINGLELINE);
  dc->SetTextAlign(oldAlign);
  dc->SetBkMode(oldMode);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

void RBitmapTextMenu::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  try {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const CRect item(drawItem->rcItem);
    const UINT id = drawItem->itemID;
    const bool grayed = (drawItem->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    CFont font;
    font.CreateFontIndirect(&m_CaptionFont);
    RSelectObject fontSelected(*dc, font.GetSafeHandle());
    const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);

    if (drawItem->itemAction & ODA_DRAWENTIRE) {
      // A grayed item first tries the bitmap of id + 1; when that call gives false, the normal
      // bitmap is drawn instead.
      if (!(grayed && DrawItemBitmap(dc, item, id + 1))) DrawItemBitmap(dc, item, id);
    }
    const COLORREF menu = ::GetSysColor(COLOR_MENU);
    // Gray is tested before selection, so a grayed item keeps gray text on the menu colour even
    // when selected, though it still gets the highlight frame below.
    if (grayed) {
      if (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        DrawCaption(dc, item, id, ::GetSysColor(COLOR_GRAYTEXT), menu);
    } else if (selected && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
      DrawCaption(dc, item, id, ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_HIGHLIGHT));
    } else if (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
      DrawCaption(dc, item, id, ::GetSysColor(COLOR_MENUTEXT), menu);
    }
    // When the selection leaves, the same frame is drawn in the menu colour, which wipes out the
    // highlight one.
    if (selected && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
      CBrush frame(::GetSysColor(COLOR_HIGHLIGHT));
      dc->FrameRect(&item, &frame);
    } else if (!selected && (drawItem->itemAction & ODA_SELECT)) {
      CBrush frame(menu);
      dc->FrameRect(&item, &frame);
    }
    dc->SetTextAlign(oldAlign);
  } catch (...) {
    // The only failure drawing an item can have is memory: reported, and the item stays blank.
    ReportException(kErrMemory);
  }
}
