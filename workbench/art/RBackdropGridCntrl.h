// The thumbnail grid of the art browsers: each result drawn through a real component
// (the last six kept, least recently used one reused), its name under it; or a list of
// names; or one large cell of the highlighted item. A caption names the row at the
// scroll thumb while it is dragged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RArray.h"
#include "RCollectionGridBase.h"
#include "RColor.h"
#include "RGridScrollCaption.h"
#include "RRect.h"
#include "YFont.h"
#include "mfc/CGdiObject.h"
#include "mfc/CStatic.h"

class IComponentInfo;
class RFont;
class RComponentDocument;
class RComponentView;

class RBackdropGridCntrl : public RCollectionGridBase {
 public:
  enum EDisplayMode : int16_t { kOverview = 0, kEnlargement = 1, kNameList = 2, kHighlighted = 3 };

  // `owner` (may be null) sizes the components and receives them later.
  RBackdropGridCntrl(IComponentInfo* owner, uint32_t gridStyle);
  ~RBackdropGridCntrl() override;

  void SetSearchResults(const RArray<SearchResult>* results) override;
  // A new component for the item (the caller's), null for none; a damaged item throws.
  virtual RComponentDocument* CreateComponentForItem(int index, bool thumbnail);
  // The component of the selection (of the highlighted item in mode 3), or null.
  RComponentDocument* CreateComponentForSelection();

  void SetDisplayMode(int16_t mode);
  int16_t GetDisplayMode() const { return m_DisplayMode; }
  void SetHighlightedItem(int index);
  int GetHighlightedItem() const { return m_HighlightedIndex; }
  void SetTint(int16_t percentage);
  int16_t GetTint() const { return m_TintPercentage; }
  // Mini-border for border, vertical line for horizontal line.
  void SetVariantFlag(uint32_t flag);
  uint32_t GetVariantFlag() const { return m_VariantFlag; }
  const YFontInfo& GetGridFont() const { return m_ScrollCaption.GetFontInfo(); }
  const CStatic& GetScrollCaption() const { return m_ScrollCaption.GetCaption(); }
  int GetCachedItemCount() const { return m_Cache.Count(); }
  // The cached items' indexes, in the cache's order.
  std::vector<int> GetCachedItems() const;

  COLORREF GetGridBackgroundColor() const override { return RGB(255, 255, 255); }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

  static constexpr int kCacheSize = 6;

 protected:
  void PreSubclassWindow() override;
  IComponentInfo* GetOwner() const { return m_pOwner; }
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // A picture in the screen's own format, which is copied without conversion.
  struct RScreenBitmap {
    HBITMAP handle = nullptr;
    int width = 0, height = 0;
    RScreenBitmap() = default;
    RScreenBitmap(const RScreenBitmap&) = delete;
    RScreenBitmap& operator=(const RScreenBitmap&) = delete;
    ~RScreenBitmap();
  };
  struct RCachedItem {
    int32_t itemIndex = -1;
    RRealRect renderedRect;  // relative to the thumbnail area
    std::unique_ptr<RComponentDocument> component;
    std::unique_ptr<RScreenBitmap> bitmap;
    bool bitmapValid = false;
    uint32_t lastUse = 0;
    ~RCachedItem();
  };

  RCachedItem& GetCachedItem(int index);
  void EmptyCache();
  void DropCachedBitmaps();
  void DrawThumbnail(HDC dc, RCachedItem& entry, const RECT& area);
  void CopyAreaToBitmap(HDC dc, RCachedItem& entry, const RECT& area);
  void DrawSelectionFrame(HDC dc, const RCachedItem& entry, const RECT& area, COLORREF color);
  void DrawLabel(HDC dc, const char* name, const RECT& label, COLORREF text, bool centred);
  int GridFontPixelHeight() const;

  RGridScrollCaption m_ScrollCaption;
  RColor m_TintColor{kBlack};
  int16_t m_TintPercentage = 100;
  int32_t m_HighlightedIndex = -1;
  int16_t m_DisplayMode = kOverview;
  std::unique_ptr<RFont> m_pLabelFont;
  IComponentInfo* m_pOwner;
  uint32_t m_VariantFlag = 0;
  RArray<RCachedItem*> m_Cache{64};
  RRealSize m_DefaultComponentSize;
};
