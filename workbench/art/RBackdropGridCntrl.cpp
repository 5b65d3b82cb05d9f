/*
 * Draws search results as thumbnails, as a list of names or as one highlighted item, in an
 * owner-drawn list box. DrawItem asks GetCachedItem for a component, creating it when it is not
 * cached, lets DrawThumbnail render it and keeps the pixels in a bitmap for later repaints. Cache
 * entries are keyed by result index, so new results or another variant empty the cache, while a
 * new tint changes the cached components in place. In highlighted mode the list box has a single
 * row and m_HighlightedIndex takes the place of its selection.
 */
#include "RBackdropGridCntrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CollectionClock.h"
#include "ComponentFromSearchResult.h"
#include "ComponentTypes.h"
#include "FrameworkErrors.h"
#include "IComponentInfo.h"
#include "InterfaceIds.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RDcDrawingSurface.h"
#include "RFont.h"
#include "RInterface.h"
#include "RScopedDrawing.h"
#include "RTextPlacement.h"
#include "win/controls.h"
#include "win/gdi.h"

BEGIN_MESSAGE_MAP(RBackdropGridCntrl, RCollectionGridBase)
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Gives null both for a missing component and for an active view of another class, so callers test
// one pointer.
RComponentView* ViewOf(RComponentDocument* component) {
  return component ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
}

// The interface object belongs to the caller and is deleted on return; only whether there was one
// matters here.
bool OffersInterface(const RComponentView& view, uint32_t id) {
  std::unique_ptr<RInterface> found(view.GetInterface(id));
  return found != nullptr;
}

RSolidColor SolidOf(COLORREF color) { return RSolidColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

}  // namespace

RBackdropGridCntrl::RScreenBitmap::~RScreenBitmap() {
  // GDI does not delete a bitmap that is still selected into a DC, which is why the functions
  // below end their RSelectObject scopes first.
  if (handle) ::DeleteObject(handle);
}

// Defined here because the header only declares RComponentDocument, and unique_ptr needs the
// complete type to delete it.
RBackdropGridCntrl::RCachedItem::~RCachedItem() = default;

RBackdropGridCntrl::RBackdropGridCntrl(IComponentInfo* owner, uint32_t gridStyle)
    : RCollectionGridBase(gridStyle | kGridStyleWholeRows), m_pOwner(owner) {
  // Without an owner the default size keeps its initial value and is passed on like that.
  if (m_pOwner) m_DefaultComponentSize = m_pOwner->GetDefaultObjectSize(kBackdropComponent);
}

RBackdropGridCntrl::~RBackdropGridCntrl() { EmptyCache(); }

void RBackdropGridCntrl::PreSubclassWindow() {
  RCollectionGridBase::PreSubclassWindow();
  m_ScrollCaption.Create(*this);
  // Built from the caption's font, so names in the cells match the scroll caption. Without that
  // font m_pLabelFont stays null and DrawLabel draws nothing.
  if (m_ScrollCaption.GetFont().GetSafeHandle()) m_pLabelFont = std::make_unique<RFont>(m_ScrollCaption.GetFontInfo());
}

// Can be called before the window exists; redrawing is then left alone. With a window, drawing is
// held back until the rows and the cache fit the new results.
void RBackdropGridCntrl::SetSearchResults(const RArray<SearchResult>* results) {
  if (m_hWnd) SetRedraw(FALSE);
  SetTopIndex(0);
  SetCurSel(-1);
  RCollectionGridBase::SetSearchResults(results);
  // The old entries would otherwise be found under the same indexes and show thumbnails of the
  // previous results.
  EmptyCache();
  if (m_DisplayMode == kHighlighted && GetResultCount() > 0) {
    InitStorage(1, 0);
    m_HighlightedIndex = -1;
  } else {
    InitStorage(GetResultCount(), 0);
  }
  if (!m_hWnd) return;
  SetRedraw(TRUE);
  Invalidate();
}

void RBackdropGridCntrl::SetDisplayMode(int16_t mode) {
  // Highlighted mode has reduced the list to one row, so the rows must be restored before the
  // highlighted index can become the selection again.
  if (m_DisplayMode == kHighlighted && mode != kHighlighted) {
    if (m_hWnd) ModifyStyle(0, WS_TABSTOP);
    InitStorage(GetResultCount(), 0);
    SetCurSel(m_HighlightedIndex);
  }
  m_DisplayMode = mode;
  if (mode != kNameList) ModifyGridStyle(0, kGridStyleWholeRows | kGridStyleFitCells);
  switch (mode) {
    case kEnlargement:
      SizeCellsToClient(1, 1);
      // Shows the selected item in the single visible cell; without a selection, GetCurSel gives
      // -1 and the first item is shown.
      SetTopIndex(std::max(0, GetCurSel()));
      break;
    case kNameList:
      SetNumCols(1);
      ModifyGridStyle(kGridStyleWholeRows | kGridStyleFitCells, 0);
      UpdateMetrics();
      SetTopIndex(0);
      break;
    case kHighlighted:
      // Read before InitStorage cuts the list to one row, after which the old selection could no
      // longer be asked for.
      m_HighlightedIndex = GetCurSel();
      InitStorage(1, 0);
      SizeCellsToClient(1, 1);
      SetTopIndex(0);
      // The single cell offers no choice, so the Tab key passes it by until another mode adds the
      // style back.
      if (m_hWnd) ModifyStyle(WS_TABSTOP, 0);
      break;
    default: {
      // Kept across InitStorage, which sets up the rows anew. Mode numbers without a case of their
      // own also get this layout of two by two cells.
      const int selection = GetCurSel();
      SizeCellsToClient(2, 2);
      UpdateScrollBars();
      InitStorage(GetResultCount(), 0);
      SetCurSel(selection);
      break;
    }
  }
  DropCachedBitmaps();
  if (m_hWnd) Invalidate();
}

void RBackdropGridCntrl::SetHighlightedItem(int index) {
  m_HighlightedIndex = index;
  if (m_hWnd) Invalidate();
}

// Changes the cached components instead of reading them again. Both the view's render cache and
// the entry's bitmap hold the old tint, so both are marked stale; the bitmap object itself stays
// and can be refilled. The repaint skips erasing the background.
void RBackdropGridCntrl::SetTint(int16_t percentage) {
  m_TintPercentage = percentage;
  for (RCachedItem* entry : m_Cache) {
    if (entry->component) {
      entry->component->SetTint(static_cast<uint32_t>(percentage), true);
      if (RComponentView* view = ViewOf(entry->component.get())) view->InvalidateRenderCache();
    }
    entry->bitmapValid = false;
  }
  if (m_hWnd) Invalidate(FALSE);
}

void RBackdropGridCntrl::SetVariantFlag(uint32_t flag) {
  m_VariantFlag = flag;
  // The flag takes part in creating a component, so those made with the old flag cannot be kept.
  EmptyCache();
}

std::vector<int> RBackdropGridCntrl::GetCachedItems() const {
  std::vector<int> items;
  for (const RCachedItem* entry : m_Cache) items.push_back(entry->itemIndex);
  return items;
}

RComponentDocument* RBackdropGridCntrl::CreateComponentForItem(int index, bool thumbnail) {
  const SearchResult* result = GetResult(index);
  if (!result) return nullptr;
  // Held by unique_ptr until the release at the end, so that an exception from the steps between
  // does not leak it.
  std::unique_ptr<RComponentDocument> component(
      CreateComponentFromSearchResult(*result, m_pOwner, thumbnail, static_cast<int32_t>(m_VariantFlag),
                                      m_DefaultComponentSize));
  if (!component) return nullptr;
  // Detached, so that the changes below reach no parent.
  RDocument* parent = component->GetParentDocument();
  component->SetParentDocument(nullptr);
  if (RComponentView* view = ViewOf(component.get())) {
    if (view->IsViewTiled()) {
      const RRealSize size = view->GetReferenceSize();
      // The tile is a square with 31 per cent of the shorter side: a reference size of 200 by 100
      // gives tiles of 31 by 31, about six across and three down.
      const float side = 0.31f * std::min(size.width, size.height);
      view->TileView(side, side, 0.0f, 0.0f);
    }
    if (OffersInterface(*view, kColorSettingsInterfaceId)) view->ApplyColor(m_TintColor);
  }
  component->SetTint(static_cast<uint32_t>(m_TintPercentage), true);
  component->SetParentDocument(parent);
  return component.release();
}

RComponentDocument* RBackdropGridCntrl::CreateComponentForSelection() {
  const int item = m_DisplayMode == kHighlighted ? m_HighlightedIndex : GetCurSel();
  // Passes false for the thumbnail flag, unlike the cache, and creates a new component, so the
  // caller owns it independently of the cached entries.
  return item < 0 ? nullptr : CreateComponentForItem(item, false);
}

void RBackdropGridCntrl::EmptyCache() {
  // The array holds plain pointers, so the entries are deleted here before it is emptied.
  // References obtained from GetCachedItem are invalid afterwards.
  for (RCachedItem* entry : m_Cache) delete entry;
  m_Cache.Empty();
}

void RBackdropGridCntrl::DropCachedBitmaps() {
  // The components stay, so the next paint renders again without reading the items from their
  // collection.
  for (RCachedItem* entry : m_Cache) {
    entry->bitmap.reset();
    entry->bitmapValid = false;
  }
}

// Returns the entry for the item, reusing the least recently used one when the cache is full. The
// reference stays good while the array grows, since entries are allocated singly, but a later call
// may reuse the entry for another item.
RBackdropGridCntrl::RCachedItem& RBackdropGridCntrl::GetCachedItem(int index) {
  const uint32_t now = art::detail::GetGridTickCount();
  for (RCachedItem* entry : m_Cache) {
    if (entry->itemIndex == index) {
      entry->lastUse = now;
      return *entry;
    }
  }
  RCachedItem* entry = nullptr;
  if (m_Cache.Count() < kCacheSize) {
    entry = new RCachedItem;
    m_Cache.InsertAtEnd(entry);
  } else {
    // Unsigned differences: the counter's wrap ages nothing wrongly.
    uint32_t oldest = 0;
    // The first candidate is taken whatever its age, and on a tie the earlier one stays. Across a
    // counter wrap, a last use of 0xFFFFFFFB and a current count of 5 still give an age of 10.
    for (RCachedItem* candidate : m_Cache) {
      const uint32_t age = now - candidate->lastUse;
      if (!entry || age > oldest) {
        entry = candidate;
        oldest = age;
      }
    }
    // Clears what belongs to the previous item. Without this, a failed creation would leave the
    // old picture and frame position under the new index.
    entry->component.reset();
    entry->bitmap.reset();
    entry->bitmapValid = false;
    entry->renderedRect = RRealRect();
  }
  // A failed item keeps its entry without a component, so that repaints do not read
  // it again.
  entry->itemIndex = index;
  entry->lastUse = now;
  entry->component.reset(CreateComponentForItem(index, true));
  if (RComponentView* view = ViewOf(entry->component.get())) view->EnableRenderCache(false);
  // Stamped again because creating the component may have taken a while, and its age should count
  // from when it was ready.
  entry->lastUse = art::detail::GetGridTickCount();
  return *entry;
}

int RBackdropGridCntrl::GridFontPixelHeight() const { return m_ScrollCaption.GetFontInfo().height; }

// Copies the kept bitmap if it is still valid for this size, otherwise renders the view and keeps
// the result. An entry without a usable view draws nothing, as does an empty area.
void RBackdropGridCntrl::DrawThumbnail(HDC dc, RCachedItem& entry, const RECT& area) {
  RComponentView* view = ViewOf(entry.component.get());
  if (!view || area.right <= area.left || area.bottom <= area.top) return;
  const bool isImage = OffersInterface(*view, kImageInterfaceId);
  const int width = area.right - area.left, height = area.bottom - area.top;
  // A picture kept at another cell size (the grid was resized) is drawn anew.
  if (!isImage && entry.bitmapValid && entry.bitmap && entry.bitmap->width == width &&
      entry.bitmap->height == height) {
    HDC memory = ::CreateCompatibleDC(dc);
    {
      RSelectObject picture(memory, entry.bitmap->handle);
      ::BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    }
    ::DeleteDC(memory);
    return;
  }
  const RRealSize size = view->GetReferenceSize();
  if (size.width <= 0.0f || size.height <= 0.0f) return;
  // The smaller ratio makes the whole view fit with its proportions kept. A 200 by 100 view in an
  // area of 100 by 80 gets the scale 0.5, is drawn as 100 by 50 and starts 15 pixels below the
  // top.
  const float scale = std::min(width / size.width, height / size.height);
  const float drawnWidth = size.width * scale, drawnHeight = size.height * scale;
  const float left = area.left + (width - drawnWidth) / 2, top = area.top + (height - drawnHeight) / 2;
  const RMBCString& type = entry.component->GetComponentType();
  const float factor = type == kBorderComponent || type == kMiniBorderComponent ? 3.0f : 1.0f;
  RIntRect drawn;
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  {
    RDcDrawingSurface surface;
    if (surface.Initialize(dc)) {
      try {
        drawn = view->Render(surface, RRealRect(left, top, left + drawnWidth, top + drawnHeight),
                             RRealSize(factor, factor));
      } catch (...) {
        // The surface lets go of the DC before its state is restored, as on the normal path; the
        // exception then goes on to DrawItem.
        surface.DetachDCs();
        ::RestoreDC(dc, saved);
        throw;
      }
      surface.DetachDCs();
    }
  }
  ::RestoreDC(dc, saved);
  // Stored relative to the area, so that DrawSelectionFrame can place the frame without rendering
  // again.
  entry.renderedRect = RRealRect(static_cast<float>(drawn.left - area.left), static_cast<float>(drawn.top - area.top),
                                 static_cast<float>(drawn.right - area.left),
                                 static_cast<float>(drawn.bottom - area.top));
  // Views offering the image interface keep no bitmap and are rendered at each full draw; the test
  // at the top leaves them out in the same way.
  if (isImage) return;
  try {
    // Reads the pixels back from the target DC, margins included. DrawItem draws the selection
    // frame after this call, so the frame just being drawn does not end up in the kept picture.
    CopyAreaToBitmap(dc, entry, area);
  } catch (...) {
    // Without memory for the cached picture the entry is drawn again next time.
    entry.bitmapValid = false;
  }
}

void RBackdropGridCntrl::CopyAreaToBitmap(HDC dc, RCachedItem& entry, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (entry.bitmap && (entry.bitmap->width != width || entry.bitmap->height != height)) entry.bitmap.reset();
  if (!entry.bitmap) {
    auto bitmap = std::make_unique<RScreenBitmap>();
    // Made compatible with the target DC, because a new memory DC holds a monochrome bitmap and
    // would give one without colours.
    bitmap->handle = ::CreateCompatibleBitmap(dc, width, height);
    if (!bitmap->handle) throw YException(kErrMemory);
    bitmap->width = width;
    bitmap->height = height;
    // Handed over only once the handle exists, so an entry's bitmap has a usable handle whenever
    // it is set.
    entry.bitmap = std::move(bitmap);
  }
  HDC memory = ::CreateCompatibleDC(dc);
  if (!memory) throw YException(kErrResourceNotFound);
  bool copied = false;
  {
    RSelectObject picture(memory, entry.bitmap->handle);
    copied = ::BitBlt(memory, 0, 0, width, height, dc, area.left, area.top, SRCCOPY) != FALSE;
  }
  ::DeleteDC(memory);
  // A failed copy leaves the bitmap in place but marks it invalid, so the next full draw renders
  // the view again.
  entry.bitmapValid = copied;
}

void RBackdropGridCntrl::DrawSelectionFrame(HDC dc, const RCachedItem& entry, const RECT& area, COLORREF color) {
  if (entry.renderedRect.IsEmpty()) return;
  // Sets the frame two pixels outside the picture. Rectangle leaves out its right and bottom
  // edges, hence 3 there: with the area at 100 and a picture from 10 to 60, it gets 108 and 163.
  const int left = area.left + static_cast<int>(entry.renderedRect.left) - 2;
  const int top = area.top + static_cast<int>(entry.renderedRect.top) - 2;
  const int right = area.left + static_cast<int>(entry.renderedRect.right) + 3;
  const int bottom = area.top + static_cast<int>(entry.renderedRect.bottom) + 3;
  HPEN pen = ::CreatePen(PS_SOLID, 2, color);
  if (!pen) throw YException(kErrResourceNotFound);
  {
    // The hollow brush keeps Rectangle from filling over the thumbnail.
    RSelectObject hollow(dc, ::GetStockObject(NULL_BRUSH));
    RSelectObject framePen(dc, pen);
    ::Rectangle(dc, left, top, right, bottom);
  }
  ::DeleteObject(pen);
}

void RBackdropGridCntrl::DrawLabel(HDC dc, const char* name, const RECT& label, COLORREF text, bool centred) {
  if (!m_pLabelFont || !*name) return;
  const int saved = ::SaveDC(dc);
  ::SetBkMode(dc, TRANSPARENT);
  RDcDrawingSurface surface;
  if (surface.Initialize(dc)) {
    // Names in the list start two pixels in from the left edge; centred ones use the full width of
    // the label.
    const RRealRect box(static_cast<float>(label.left + (centred ? 0 : 2)), static_cast<float>(label.top),
                        static_cast<float>(label.right), static_cast<float>(label.bottom));
    const uint16_t flags = kPlaceCenterVertically | (centred ? kPlaceCenterHorizontally : 0);
    PlaceTextInRect(surface, name, *m_pLabelFont, SolidOf(text), box, flags, R2dTransform());
    surface.DetachDCs();
  }
  ::RestoreDC(dc, saved);
}

void RBackdropGridCntrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  // The single row of highlighted mode has itemID 0 whatever it shows, so the index comes from the
  // member. For an empty list box Windows sends an itemID of -1, which the next test turns away.
  const int item = m_DisplayMode == kHighlighted ? m_HighlightedIndex : static_cast<int>(drawItem->itemID);
  if (item < 0 || item >= GetResultCount()) return;
  HDC dc = drawItem->hDC;
  const RECT cell = drawItem->rcItem;
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0 && m_DisplayMode != kHighlighted;
  const COLORREF background = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const char* name = GetResultName(item);
  const int fh = GridFontPixelHeight();
  const bool thumbnails = m_DisplayMode != kNameList;

  RECT label{}, area{};
  if (m_DisplayMode == kOverview || m_DisplayMode == kEnlargement) {
    SIZE extent{};
    {
      RSelectObject font(dc, m_ScrollCaption.GetFont().GetSafeHandle());
      ::GetTextExtentPoint32A(dc, name, static_cast<int>(std::strlen(name)), &extent);
    }
    label.left = cell.left + (cell.right - cell.left - extent.cx) / 2;
    label.top = cell.bottom - fh * 3 / 2;
    label.right = label.left + extent.cx;
    label.bottom = label.top + extent.cy;
    ::InflateRect(&label, 2, 2);
    // Leaves a margin of one font height around the thumbnail and further room for the name. With
    // a font height of 12 and a cell bottom of 200 the area ends at 175, while the widened label
    // starts at 180.
    area = RECT{cell.left + fh, cell.top + fh, cell.right - fh, cell.bottom - fh - (fh + 1)};
  } else if (m_DisplayMode == kNameList) {
    label = RECT{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
  } else {
    area = cell;
  }

  // A change of selection or focus alone does not touch the thumbnail; only a full draw renders or
  // copies it.
  if (thumbnails && (drawItem->itemAction & ODA_DRAWENTIRE) != 0) {
    try {
      DrawThumbnail(dc, GetCachedItem(item), area);
    } catch (YException) {
      // The cell goes without its thumbnail.
    }
  }
  const bool framed = m_DisplayMode == kOverview || m_DisplayMode == kEnlargement;
  // Looks through the cache directly rather than calling GetCachedItem, so that drawing a frame
  // does not create a component. An item that is not cached gets no frame.
  if (framed && selected && (drawItem->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0 && m_Cache.Count() > 0) {
    try {
      for (const RCachedItem* entry : m_Cache)
        if (entry->itemIndex == item) DrawSelectionFrame(dc, *entry, area, ::GetSysColor(COLOR_HIGHLIGHT));
    } catch (YException) {
      // The cell goes without its frame.
    }
  }
  if (m_DisplayMode == kHighlighted) return;
  // A pure focus change must not refill the label: the focus rectangle already on it is removed
  // below by drawing it again.
  if (drawItem->itemAction != ODA_FOCUS) {
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &label, brush);
    ::DeleteObject(brush);
    DrawLabel(dc, name, label, text, m_DisplayMode != kNameList);
  }
  // DrawFocusRect inverts pixels, so a second call with the same rectangle erases the first. A
  // focus change therefore toggles it, and after a refill the item that has the focus gets it
  // back.
  if ((drawItem->itemAction & ODA_FOCUS) != 0 || (drawItem->itemState & ODS_FOCUS) != 0) ::DrawFocusRect(dc, &label);
}

void RBackdropGridCntrl::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  // Applies to the name list alone; in the other modes SetDisplayMode derives the cell size from
  // the client area.
  if (m_DisplayMode != kNameList || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  HDC dc = ::GetDC(m_hWnd);
  TEXTMETRICA metrics{};
  {
    RSelectObject font(dc, m_ScrollCaption.GetFont().GetSafeHandle());
    ::GetTextMetricsA(dc, &metrics);
  }
  ::ReleaseDC(m_hWnd, dc);
  measureItem->itemWidth = static_cast<UINT>(client.Width());
  // One line of text plus two pixels: an ascent of 11 and a descent of 3 give rows 16 high.
  measureItem->itemHeight = static_cast<UINT>(metrics.tmAscent + metrics.tmDescent + 2);
}

void RBackdropGridCntrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (m_DisplayMode == kNameList) {
    RCollectionGridBase::OnVScroll(code, position, bar);
    return;
  }
  // The caption sees the scroll message first, and a message it takes is not passed to the base
  // class.
  if (m_ScrollCaption.OnScroll(*this, code, position)) return;
  const int top = GetTopIndex();
  RCollectionGridBase::OnVScroll(code, position, bar);
  // An enlargement shows one cell at a time, so the selection follows the item scrolled into view.
  // Comparing the top index keeps a scroll that moved nothing from selecting again.
  if (m_DisplayMode == kEnlargement && GetTopIndex() != top) SelectFromScrolling(GetTopIndex());
}
