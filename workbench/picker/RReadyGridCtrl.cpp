/*
 * Shows search results as an owner-drawn grid, painting in each cell a framed thumbnail read from
 * the result's project and the name beneath it. SetSearchResults sizes the grid to the result
 * count, and the item methods then look each index up through GetResult, giving 0 or null where
 * there is no result. Scroll messages go to the scroll caption first and reach the base grid only
 * when the caption does not take them.
 */
#include "RReadyGridCtrl.h"

#include <memory>
#include <string>

#include "PickerDrawing.h"
#include "RBitmapImage.h"
#include "RScopedDrawing.h"
#include "ReadyMadeStorage.h"
#include "win/gdi.h"

BEGIN_MESSAGE_MAP(RReadyGridCtrl, RCollectionGridBase)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

void RReadyGridCtrl::PreSubclassWindow() {
  RCollectionGridBase::PreSubclassWindow();
  m_ScrollCaption.Create(*this);
}

void RReadyGridCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (m_ScrollCaption.OnScroll(*this, code, position)) return;
  RCollectionGridBase::OnVScroll(code, position, bar);
}

void RReadyGridCtrl::SetSearchResults(const RArray<SearchResult>* results) {
  RCollectionGridBase::SetSearchResults(results);
  // GetItemCount asks the base for its result count, so the base must be given the new results
  // first.
  InitStorage(GetItemCount(), 0);
  SetCurSel(-1);
  SetTopIndex(0);
  if (m_hWnd) Invalidate();
}

uint16_t RReadyGridCtrl::GetItemId(int index) const {
  const SearchResult* result = GetResult(index);
  // Only the low 16 bits survive: an itemId of 0x12345 is returned as 0x2345.
  return result ? static_cast<uint16_t>(result->itemId & 0xFFFF) : 0;
}

int32_t RReadyGridCtrl::GetItemPrimaryId(int index) const {
  const SearchResult* result = GetResult(index);
  return result ? picker::ReadyMadeKitId(*result) : 0;
}

RChunkStorage* RReadyGridCtrl::OpenItemStorage(int index) const {
  const SearchResult* result = GetResult(index);
  return result ? picker::OpenReadyMadeStorage(*result).release() : nullptr;
}

void RReadyGridCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  HDC dc = drawItem->hDC;
  const int index = static_cast<int>(drawItem->itemID);
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  RECT cell = drawItem->rcItem;
  const SearchResult* result = GetResult(index);
  const char* name = result ? result->name : "";
  HGDIOBJ gridFont = m_ScrollCaption.GetFont().GetSafeHandle();
  // The font is selected before the name is measured, because the text height decides how much
  // room the picture gets.
  RSelectObject font(dc, gridFont != nullptr ? gridFont : ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE text{};
  ::GetTextExtentPoint32A(dc, name, static_cast<int>(std::char_traits<char>::length(name)), &text);
  // In a cell of 100 by 120 at the origin with text 14 high, the picture area runs from (6, 6) to
  // (94, 100).
  RECT area{cell.left + 6, cell.top + 6, cell.right - 6, cell.bottom - text.cy - 6};

  // A pure focus change leaves the picture alone, which saves reading the thumbnail again; nothing
  // here caches it between draws.
  if (drawItem->itemAction != ODA_FOCUS && result) {
    std::unique_ptr<RBitmapImage> thumbnail(picker::ReadReadyMadeThumbnail(*result));
    if (thumbnail && thumbnail->GetSystemHandle()) {
      const int w = thumbnail->GetWidthInPixels(), h = thumbnail->GetHeightInPixels();
      RECT picture = picker::FitCentred(w, h, area);
      picker::DrawBitmapPart(dc, thumbnail->GetSystemHandle(), picture, w, h);
      HPEN black = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
      {
        // The scope restores the old pen before DeleteObject, since GDI objects must not be
        // deleted while selected.
        RSelectObject hollow(dc, ::GetStockObject(NULL_BRUSH));
        RSelectObject pen(dc, black);
        ::Rectangle(dc, picture.left - 1, picture.top - 1, picture.right + 1, picture.bottom + 1);
        if (selected) {
          HPEN highlight = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_HIGHLIGHT));
          {
            RSelectObject frame(dc, highlight);
            // The highlight rings lie 2 and 3 pixels outside the picture, so the black frame at 1
            // pixel stays visible.
            for (int outside = 2; outside <= 3; ++outside)
              ::Rectangle(dc, picture.left - outside, picture.top - outside, picture.right + outside,
                          picture.bottom + outside);
          }
          ::DeleteObject(highlight);
        }
      }
      ::DeleteObject(black);
    }
  }
  RECT box{cell.left + (cell.right - cell.left - text.cx) / 2, cell.bottom - text.cy - 2, 0, cell.bottom - 2};
  box.right = box.left + text.cx;
  ::SetBkMode(dc, OPAQUE);
  ::SetBkColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : kBackground);
  ::SetTextColor(dc, selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
  ::DrawTextA(dc, name, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  // DrawFocusRect inverts pixels; the opaque text just drawn has covered the box, so no earlier
  // focus rectangle is left to cancel it.
  if (drawItem->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &box);
}
